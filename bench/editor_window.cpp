// The editor window with large dictionaries: opening a million lines through the real window, saving them, a paint after a scroll, and a table holding a 50 MB line.
#include "app/ProgramRun.h"
#include "bench/BenchFiles.h"
#include "desktop/Dialogs.h"
#include "desktop/Fonts.h"
#include "editor/DictionaryEditor.h"
#include "editor/EditorWindow.h"
#include "editor/WordTable.h"
#include "editor/WordTablePanel.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QKeyEvent>
#include <QLineEdit>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdio>
#include <random>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

// Answers the open and save dialogs with a fixed path, and notes when it
// answered.
class FixedDialogs : public desktop::Dialogs {
public:
    QString path;
    Clock::time_point answered;
    // Unsaved rows (the table cleared between runs) are let go; anything else is agreed to.
    desktop::MsgResult message(const desktop::MessageRequest &r) override
    {
        return r.text.startsWith(QStringLiteral("Сохранить изменения")) ? desktop::MsgResult::No
                                                                         : desktop::MsgResult::Yes;
    }
    QString openFile(const desktop::FileDialogRequest &) override { return answer(); }
    QString saveFile(const desktop::FileDialogRequest &) override { return answer(); }
    std::optional<desktop::ImportAnswer> chooseImport(const desktop::ImportRequest &) override { return {}; }
    std::optional<desktop::QuizletAnswer> pasteQuizlet(QWidget *) override { return {}; }

private:
    QString answer()
    {
        answered = Clock::now();
        return path;
    }
};

// Notes each paint of a widget.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *w) { w->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// The process's resident memory in MB.
double residentMB()
{
    long pages = 0, resident = 0;
    if (FILE *f = std::fopen("/proc/self/statm", "r")) {
        if (std::fscanf(f, "%ld %ld", &pages, &resident) != 2)
            resident = 0;
        std::fclose(f);
    }
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// One application object for the whole run, on the offscreen platform
// unless another one is asked for.
bool application()
{
    static int argc = 1;
    static char name[] = "zauchnik-bench-editor";
    static char *argv[] = {name, nullptr};
    static QApplication *app = [] {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        auto *a = new QApplication(argc, argv);
        desktop::installFontSubstitutes();
        app::ProgramRun::begin();
        return a;
    }();
    return app != nullptr;
}

// The editor window, shown at its first-run size, as a new user sees it.
struct Window {
    bool haveApp = application();
    FixedDialogs dialogs;
    settings::Settings settings{QDir::tempPath() + QStringLiteral("/zauchnik-bench-editor.ini")};
    editor::EditorWindow form{nullptr, dialogs, settings};
    Window()
    {
        form.show();
        QCoreApplication::processEvents();
    }
    editor::WordTable *table() { return form.panel()->table(); }
    // "Открыть" on the tool bar, answered with `path`; returns the time from
    // the dialog's answer to the first paint of the table that follows.
    double open(const std::string &path)
    {
        PaintWatch watch(table()->viewport());
        dialogs.path = QString::fromStdString(path);
        form.openAction()->trigger();
        while (watch.paints == 0)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return std::chrono::duration<double>(Clock::now() - dialogs.answered).count();
    }
};

} // namespace

// "Открыть" with a million-line file: from the dialog's answer to the first
// rows painted, into an empty table as a new user has.
static void BM_EditorWindowOpen1MLines(benchmark::State &state)
{
    const std::string &path = bench::dictionaryWithLines(1000000);
    Window w;
    int rows = 0;
    for (auto _ : state) {
        state.SetIterationTime(w.open(path));
        state.PauseTiming();
        rows = w.table()->rows()->size();
        w.table()->rows()->clearRows();
        QCoreApplication::processEvents();
        state.ResumeTiming();
    }
    state.counters["rows"] = rows;
}
BENCHMARK(BM_EditorWindowOpen1MLines)->Unit(benchmark::kMillisecond)->UseManualTime()->MinTime(3.0);

// "Сохранить как" of the same table.
static void BM_EditorWindowSave1MLines(benchmark::State &state)
{
    const std::string &path = bench::dictionaryWithLines(1000000);
    Window w;
    w.open(path);
    const std::string out = path + ".saved";
    w.dialogs.path = QString::fromStdString(out);
    for (auto _ : state)
        w.form.saveAction()->trigger();
    std::remove(out.c_str());
}
BENCHMARK(BM_EditorWindowSave1MLines)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One scroll to a random place and the paint that follows it, for tables of
// 100 and 1 000 000 rows: the cost is that of the visible rows only.
static void BM_EditorScrollPaint(benchmark::State &state)
{
    const size_t lines = size_t(state.range(0));
    Window w;
    w.open(bench::dictionaryWithLines(lines));
    QScrollBar *bar = w.table()->verticalScrollBar();
    std::mt19937 rnd(1);
    for (auto _ : state) {
        bar->setValue(int(rnd() % uint32_t(bar->maximum() + 1)));
        w.table()->viewport()->repaint();
    }
    state.counters["rows"] = w.table()->rows()->size();
}
BENCHMARK(BM_EditorScrollPaint)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// A table of 40 rows whose third translation is a picture of 50 MB written
// into the text, beside the same table without it (argument 0): a scroll by
// one row and the paint that follows, the picture in sight all along.
static void BM_EditorLongLineScrollPaint(benchmark::State &state)
{
    Window w;
    w.open(bench::dictionaryWithLongLine(40, size_t(state.range(0))));
    w.form.resize(570, 200); // some rows out of sight, so the table scrolls
    QCoreApplication::processEvents();
    QScrollBar *bar = w.table()->verticalScrollBar();
    int step = 0;
    const double before = residentMB();
    for (auto _ : state) {
        bar->setValue(++step % 2);
        w.table()->viewport()->repaint();
    }
    state.counters["memory_growth_MB"] = residentMB() - before;
}
BENCHMARK(BM_EditorLongLineScrollPaint)->Arg(0)->Arg(50 << 20)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

// The same tables: editing the row that holds the picture in place, as the
// user does it (the boxes open over the row, one key typed into the
// translation goes into its cell, Esc closes them).
static void BM_EditorLongLineEdit(benchmark::State &state)
{
    Window w;
    w.open(bench::dictionaryWithLongLine(40, size_t(state.range(0))));
    editor::WordTable *table = w.table();
    table->selectRow(2);
    for (auto _ : state) {
        table->beginEdit();
        QLineEdit *box = table->translationEditor();
        box->setFocus();
        QKeyEvent press(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"));
        QApplication::sendEvent(box, &press);
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(box, &escape);
        table->viewport()->repaint();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); // the closed boxes
    }
    state.counters["cell_bytes"] = double(table->rows()->rows()[2].translation.size());
}
BENCHMARK(BM_EditorLongLineEdit)->Arg(0)->Arg(50 << 20)->Unit(benchmark::kMillisecond)->MinTime(2.0);

BENCHMARK_MAIN();
