// The main window on a real X server: shown in front once the event loop runs, and within reach.
#include "app/MainWindow.h"
#include "app/Program.h"
#include "app/ProgramRun.h"
#include "support/Doubles.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <gtest/gtest.h>

using testsupport::GuiTest;

class MainWindowX11 : public GuiTest {};

TEST_F(MainWindowX11, ComesUpActiveWithItsDropTargetOnce)
{
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.acceptDrops());
    ASSERT_TRUE(testsupport::waitFor([&] { return f.isVisible() && QApplication::activeWindow() == &f; }));
    EXPECT_TRUE(f.acceptDrops());
    EXPECT_EQ(f.frameGeometry().topLeft(), f.pos());
}

// The desktop's own open dialog (not the test double): its name box starts
// empty, each filter reads as written, and "Все файлы" lists every file.
TEST_F(MainWindowX11, TheOpenDialogListsEveryFileUnderAllFiles)
{
    QDir().mkpath(QString::fromStdString(dir.file("Словари")));
    dir.write("Словари/d1", "кот\tcat\r\n");
    dir.write("Словари/b.html", "");
    const QString before = QDir::currentPath();
    QDir::setCurrent(QString::fromStdString(dir.path()));
    // The desktop's own dialogs, not the test double.
    const std::unique_ptr<desktop::Dialogs> realDialogs = desktop::makeDialogs();
    app::Program program({*realDialogs, opener, sound, speech, fullScreen, clock, globalKeys}, folders, setup());
    app::MainWindow &f = program.mainWindow();
    ASSERT_TRUE(testsupport::waitFor([&] { return f.isVisible(); }));

    struct Seen {
        QString nameBox = QStringLiteral("(no dialog)");
        QString folder;
        QStringList filters, htmlListing, allListing;
    } seen;
    // Lists the names the dialog shows in its current folder.
    auto listing = [](QFileDialog *dlg) {
        QStringList names;
        auto *view = dlg->findChild<QAbstractItemView *>(QStringLiteral("listView"));
        if (!view)
            return names;
        const QModelIndex root = view->rootIndex();
        for (int r = 0; r < view->model()->rowCount(root); ++r)
            names << view->model()->index(r, 0, root).data().toString();
        names.sort();
        return names;
    };
    QTimer::singleShot(0, [&] {
        QFileDialog *dlg = nullptr;
        testsupport::waitFor([&] { return (dlg = qobject_cast<QFileDialog *>(QApplication::activeModalWidget())); });
        if (!dlg)
            return;
        auto *name = dlg->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"));
        auto *types = dlg->findChild<QComboBox *>(QStringLiteral("fileTypeCombo"));
        if (name && types) {
            seen.nameBox = name->text();
            seen.folder = dlg->directory().absolutePath();
            for (int i = 0; i < types->count(); ++i)
                seen.filters << types->itemText(i);
            testsupport::waitFor([&] { return listing(dlg).contains(QStringLiteral("b.html")); });
            seen.htmlListing = listing(dlg);
            const int all = types->count() - 1;
            types->setCurrentIndex(all);
            emit types->activated(all);
            testsupport::waitFor([&] { return listing(dlg).contains(QStringLiteral("d1")); });
            seen.allListing = listing(dlg);
            name->setText(QStringLiteral("d1"));
        }
        static_cast<QDialog *>(dlg)->accept();
    });
    f.browse();
    QDir::setCurrent(before);

    EXPECT_EQ(seen.nameBox, "");
    EXPECT_EQ(seen.folder, QString::fromStdString(dir.file("Словари")));
    EXPECT_EQ(seen.filters, QStringList({"Документы HTML(*.htm;*.html)", "Текстовые файлы(*.txt)",
                                         "Импорт: пакеты Anki, таблицы, словари KWordQuiz и Mnemosyne(*.apkg;*.colpkg;"
                                         "*.csv;*.tsv;*.kvtml;*.cards)",
                                         "Все файлы"}));
    EXPECT_EQ(seen.htmlListing, QStringList({"b.html"}));
    EXPECT_EQ(seen.allListing, QStringList({"b.html", "d1"}));
    EXPECT_EQ(f.pathField()->text(), QString::fromStdString(dir.file("Словари/d1")));
}

// Under a window manager: a place far off the screen comes back so that the
// title bar can be taken with the mouse.
TEST_F(MainWindowX11, AFarOffStoredPlaceComesUpWithItsTitleBarOnTheScreen)
{
    writeSettings("[\xD4\xEE\xF0\xEC\xE0]\r\nLeft=99999\r\nTop=99999\r\n");
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    ASSERT_TRUE(testsupport::waitFor([&] { return f.isVisible() && QApplication::activeWindow() == &f; }));
    const QRect area = f.screen()->availableGeometry();
    const QRect frame = f.frameGeometry();
    const int titleBar = f.geometry().top() - frame.top();
    EXPECT_GT(titleBar, 0);
    EXPECT_GE(frame.top(), area.top());
    EXPECT_LE(frame.top() + titleBar, area.bottom() + 1);
    EXPECT_GE(area.right() + 1 - frame.left(), 60);
    EXPECT_LT(frame.left(), area.right()); // brought back, not left where the file had it
}
