// The editor window with a million rows: opening into the real table, and one paint after a scroll (with the overlay's layout).
#include "bench/BenchFiles.h"
#include "editor/WordTable.h"
#include "editor/EditorWindow.h"
#include "editor/WordTablePanel.h"
#include "editor/DictionaryEditor.h"
#include "platform/Fonts.h"
#include "platform/Services.h"

#include <QApplication>
#include <QCheckBox>
#include <QScrollBar>
#include <benchmark/benchmark.h>
#include <cstdio>
#include <random>

namespace {

// Answers the open and save dialogs with fixed paths.
class FixedDialogs : public platform::Dialogs {
public:
    QString path;
    platform::MsgResult message(const platform::MessageRequest &) override { return platform::MsgResult::Yes; }
    QString openFile(const platform::FileDialogRequest &) override { return path; }
    QString saveFile(const platform::FileDialogRequest &) override { return path; }
};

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
        platform::installFontSubstitutes();
        return a;
    }();
    return app != nullptr;
}

struct Window {
    bool haveApp = application();
    FixedDialogs dialogs;
    editor::EditorWindow form{nullptr};
    Window()
    {
        platform::setDialogs(&dialogs);
        form.show();
        QCoreApplication::processEvents();
    }
    ~Window() { platform::setDialogs(nullptr); }
    editor::WordTable *table() { return form.panel->table; }
    void open(const std::string &path)
    {
        dialogs.path = QString::fromStdString(path);
        form.panel->logic->doOpen();
        QCoreApplication::processEvents();
    }
};

} // namespace

// "Открыть" with a million-line file, up to the table showing its first rows.
static void BM_EditorWindowOpen1MLines(benchmark::State &state)
{
    const std::string &path = bench::dictionaryWithLines(1000000);
    Window w;
    for (auto _ : state) {
        w.open(path);
        w.table()->viewport()->repaint();
    }
    state.counters["rows"] = w.table()->rows()->size();
}
BENCHMARK(BM_EditorWindowOpen1MLines)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// "Сохранить как" of the same table.
static void BM_EditorWindowSave1MLines(benchmark::State &state)
{
    const std::string &path = bench::dictionaryWithLines(1000000);
    Window w;
    w.open(path);
    const std::string out = path + ".saved";
    w.dialogs.path = QString::fromStdString(out);
    for (auto _ : state)
        w.form.panel->logic->doSave();
    std::remove(out.c_str());
}
BENCHMARK(BM_EditorWindowSave1MLines)->Unit(benchmark::kMillisecond)->MinTime(3.0);

// One scroll to a random place and the paint that follows it, with the
// overlay's layout, for tables of 100 and 1 000 000 rows: the cost is that of
// the visible rows only.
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
    state.counters["boxes"] = double(w.form.panel->logic->maskBoxes.size());
    state.counters["rows"] = w.table()->rows()->size();
}
BENCHMARK(BM_EditorScrollPaint)->Arg(100)->Arg(1000000)->Unit(benchmark::kMicrosecond)->MinTime(2.0);

BENCHMARK_MAIN();
