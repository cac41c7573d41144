// The main window: controls, start, path choice, persistence and the close sequence.
#include "app/MainWindow.h"
#include "app/ExitSave.h"
#include "app/Program.h"
#include "app/ProgramFolders.h"
#include "app/ProgramRun.h"
#include "editor/EditorWindow.h"
#include "files/Codec.h"
#include "files/IniFile.h"
#include "files/LocalPath.h"
#include "lesson/LessonEngine.h"
#include "lesson/WordPopup.h"
#include "online/OnlineDictionariesWindow.h"
#include "settings/TimeSettingsBox.h"
#include "support/Doubles.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <gtest/gtest.h>

using testsupport::GuiTest;

namespace {

using testsupport::cp;

class MainWindowTest : public GuiTest {};

} // namespace

TEST_F(MainWindowTest, HasEveryControlWhereItBelongs)
{
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    EXPECT_EQ(f.windowTitle(), "Заучник");
    EXPECT_FALSE(f.isVisible());
    EXPECT_FALSE(f.windowFlags() & Qt::WindowMaximizeButtonHint);
    EXPECT_EQ(f.minimumSize(), f.maximumSize()); // not resizable
    struct {
        QWidget *w;
        QString text;
        QRect geo;
    } cases[] = {
        {f.pathField(), "", {55, 5, 419, 20}},           {f.browseButton(), "...", {475, 5, 20, 20}},
        {f.startButton(), "Запуск", {425, 40, 70, 20}},  {f.editorButton(), "Редактор", {425, 65, 70, 20}},
        {f.dictsButton(), "Словари", {425, 90, 70, 20}}, {f.helpButton(), "Справка", {425, 115, 70, 20}},
    };
    for (auto &c : cases) {
        EXPECT_EQ(c.w->geometry(), c.geo) << c.text.toStdString();
        if (auto *b = qobject_cast<QPushButton *>(c.w))
            EXPECT_EQ(b->text().remove(QLatin1Char('&')), c.text); // an underlined letter, the caption as it was
    }
    EXPECT_TRUE(f.startButton()->font().bold());
    EXPECT_EQ(f.pathLabel()->text().remove(QLatin1Char('&')), "Словарь:");
    EXPECT_EQ(f.pathLabel()->pos(), QPoint(5, 10));
    EXPECT_EQ(f.font().pixelSize(), 11); // 8 points at 96 dpi
}

TEST_F(MainWindowTest, StartsCentredWithoutSettingsAndEmptyPath)
{
    {
        app::Program program(services(), folders, setup());
        app::MainWindow &f = program.mainWindow();
        const QRect s = QGuiApplication::primaryScreen()->geometry();
        EXPECT_EQ(f.pos(), QPoint((s.width() - 510) / 2, (s.height() - 210) / 2));
        EXPECT_EQ(f.pathField()->text(), "");
        // At start only the time mode is written (the first choice, taken
        // at once); positions and the path wait for the end.
        EXPECT_EQ(settingsText(), cp("[Настройки времени]\r\nПоказ=0\r\n"));
    }
}

TEST_F(MainWindowTest, StoredPositionAndPathAreAppliedAndWrittenAtEnd)
{
    writeSettings(cp("[Форма]\r\nLeft=-300\r\nTop=500\r\n[Настройки словаря]\r\nСловарь=/tmp/мой словарь.txt\r\n"));
    {
        app::Program program(services(), folders, setup());
        app::MainWindow &f = program.mainWindow();
        EXPECT_EQ(f.pos(), QPoint(-300, 500)); // partly off the screen but within reach: as stored
        EXPECT_EQ(f.pathField()->text(), "/tmp/мой словарь.txt");
        f.pathField()->setText("/x/новый.txt");
        f.move(10, 20);
    }
    files::IniFile ini = settingsFile.file();
    EXPECT_EQ(ini.readInteger("Форма", "Left", 0), 10);
    EXPECT_EQ(ini.readInteger("Форма", "Top", 0), 20);
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), "/x/новый.txt");
}

// A damaged or hand-edited file cannot put a window out of reach or make it
// larger than the screen.
TEST_F(MainWindowTest, FarOffAndHugeStoredPlacesComeBackOntoTheScreen)
{
    writeSettings(cp("[Форма]\r\nLeft=99999\r\nTop=-99999\r\n"
                     "wLeft=35\r\nwTop=105\r\nwWidth=2147483647\r\nwHeight=99999999999\r\n"
                     "eLeft=-2147483648\r\neTop=4294967396\r\neWidth=5000\r\neHeight=300\r\n"
                     "dLeft=2147483647\r\ndTop=2147483647\r\n"));
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    const QRect a = QGuiApplication::primaryScreen()->availableGeometry();
    const int right = a.right() + 1 - 60, bottom = a.bottom() + 1 - 30; // the last places a title bar is within reach
    EXPECT_EQ(f.pos(), QPoint(right, a.top()));
    EXPECT_EQ(program.popupWindow()->geometry(), QRect(35, 105, a.width(), a.height()));
    EXPECT_EQ(program.editorWindow()->geometry(), QRect(a.left() + 60 - a.width(), bottom, a.width(), 300));
    EXPECT_EQ(program.onlineWindow()->pos(), QPoint(right, bottom));
}

// A dictionary whose path has letters Windows-1251 cannot hold is chosen,
// the program ends and starts again: the path is there and the lesson starts.
TEST_F(MainWindowTest, ADictionaryPathInAnyScriptSurvivesARestart)
{
    QDir(QString::fromStdString(dir.path())).mkpath(QStringLiteral("josé/Słowniki"));
    const QString path = QString::fromStdString(dir.path()) + QStringLiteral("/josé/Słowniki/日本.txt");
    testsupport::writeAll(files::localPath(path), cp("слово\tword\r\n"));
    {
        app::Program program(services(), folders, setup());
        app::MainWindow &f = program.mainWindow();
        dialogs.fileAnswers = {path};
        QTest::mouseClick(f.browseButton(), Qt::LeftButton);
        ASSERT_EQ(f.pathField()->text(), path);
        f.close();
    }
    EXPECT_NE(settingsText().find("&#26085;&#26412;.txt"), std::string::npos);
    app::ProgramRun::begin(); // the second start
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    EXPECT_EQ(f.pathField()->text(), path);
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    EXPECT_TRUE(dialogs.messages.empty()) << dialogs.messages[0].text.toStdString();
    EXPECT_TRUE(program.engine()->inLesson());
}

TEST_F(MainWindowTest, EndWritesEveryWindowsPositionEvenIfNeverShown)
{
    {
        app::Program program(services(), folders, setup());
    }
    files::IniFile ini = settingsFile.file();
    for (const char *k :
         {"Left", "Top", "dLeft", "dTop", "eLeft", "eTop", "eWidth", "eHeight", "wLeft", "wTop", "wWidth", "wHeight"})
        EXPECT_NE(ini.readString("Форма", k, "missing"), "missing") << k;
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь", "missing"), "");
}

// What a normal close writes, the session's end writes at once: the
// session may end the process before any window goes.
TEST_F(MainWindowTest, SessionEndWritesThePathAndEveryPlaceAtOnce)
{
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    f.pathField()->setText("/home/u/Словари/новый.txt");
    f.move(11, 12);
    program.onlineWindow()->move(21, 22);
    program.editorWindow()->setGeometry(31, 32, 333, 222);
    program.popupWindow()->setGeometry(41, 42, 444, 111);
    program.prepareForSessionEnd();
    files::IniFile ini = settingsFile.file();
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), "/home/u/Словари/новый.txt");
    const struct {
        const char *key;
        int value;
    } cases[] = {
        {"Left", 11},    {"Top", 12},      {"dLeft", 21}, {"dTop", 22}, {"eLeft", 31},   {"eTop", 32},
        {"eWidth", 333}, {"eHeight", 222}, {"wLeft", 41}, {"wTop", 42}, {"wWidth", 444}, {"wHeight", 111},
    };
    for (const auto &c : cases)
        EXPECT_EQ(ini.readInteger("Форма", c.key, -1), c.value) << c.key;
    EXPECT_TRUE(app::ProgramRun::isOn()); // the session may yet be cancelled
}

// When the process ends without the windows' close (Qt's X11 plugin calls
// exit() once the X server is gone), what changed since the start is written
// from memory, once; a program that closed normally leaves nothing standing.
TEST_F(MainWindowTest, AnExitWithoutTheCloseWritesThePathAndThePlacesFromMemory)
{
    files::IniFile ini = settingsFile.file();
    {
        app::Program program(services(), folders, setup());
        app::MainWindow &f = program.mainWindow();
        f.show();
        program.editorWindow()->show();
        f.pathField()->setText("/home/u/набрано.txt");
        f.move(51, 52);
        program.editorWindow()->setGeometry(61, 62, 321, 234);
        QCoreApplication::processEvents();
        EXPECT_EQ(ini.readString("Настройки словаря", "Словарь", "missing"), "missing"); // nothing written yet

        app::ExitSave::runStanding();
        EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), "/home/u/набрано.txt");
        // As a close writes them: the outer corner, the inner size.
        const QPoint editorCorner = program.editorWindow()->pos();
        const struct {
            const char *key;
            int value;
        } cases[] = {{"Left", 51},    {"Top", 52},     {"eLeft", editorCorner.x()}, {"eTop", editorCorner.y()},
                     {"eWidth", 321}, {"eHeight", 234}};
        for (const auto &c : cases)
            EXPECT_EQ(ini.readInteger("Форма", c.key, -1), c.value) << c.key;
        EXPECT_NE(ini.readString("Форма", "dLeft", "missing"), "missing"); // every window that keeps a place

        // Once only: a second exit handler finds nothing standing.
        ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", "/by/hand.txt"));
        app::ExitSave::runStanding();
        EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), "/by/hand.txt");
    }
    {
        app::Program program(services(), folders, setup());
        program.mainWindow().pathField()->setText("/closed/normally.txt");
    }
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), "/closed/normally.txt");
    ASSERT_TRUE(ini.writeString("Настройки словаря", "Словарь", "/after/the/close.txt"));
    app::ExitSave::runStanding();
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), "/after/the/close.txt");
}

// A signal closes the program like "Выход" does, from inside a modal box
// too: the windows hide, late events are dropped, the loop ends with 0, and
// the settings are written as the windows go.
TEST_F(MainWindowTest, QuietCloseEndsEveryLoopWithoutTheCloseEventAndKeepsTheSettings)
{
    int closes = 0;
    {
        app::Program program(services(), folders, setup());
        app::MainWindow &f = program.mainWindow();
        f.show();
        program.popupWindow()->show();
        QObject::connect(&f, &app::MainWindow::closed, [&] { ++closes; });
        f.pathField()->setText("/x/после сигнала.txt");
        f.move(70, 80);
        bool boxLeft = false;
        QTimer::singleShot(0, [&] {
            QEventLoop modal; // as a message box runs
            QTimer::singleShot(0, &program, &app::Program::closeQuietly);
            modal.exec();
            boxLeft = true;
        });
        QTimer failsafe;
        failsafe.setSingleShot(true);
        QObject::connect(&failsafe, &QTimer::timeout, [] { QCoreApplication::exit(1); });
        failsafe.start(20000);
        EXPECT_EQ(QApplication::exec(), 0);
        EXPECT_TRUE(boxLeft);
        EXPECT_FALSE(program.popupWindow()->isVisible());
        EXPECT_FALSE(app::ProgramRun::isOn());
    }
    EXPECT_EQ(closes, 0);
    EXPECT_TRUE(opener.opened.empty());
    files::IniFile ini = settingsFile.file();
    EXPECT_EQ(ini.readString("Настройки словаря", "Словарь"), "/x/после сигнала.txt");
    EXPECT_EQ(ini.readInteger("Форма", "Left", 0), 70);
    EXPECT_EQ(ini.readInteger("Форма", "Top", 0), 80);
}

// Every control says what it is and does, to the eye (a tooltip) and to a
// screen reader (its name), and the keyboard reaches them as they stand.
TEST_F(MainWindowTest, EachControlIsNamedExplainedAndReachedInScreenOrder)
{
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    EXPECT_EQ(f.pathField()->placeholderText(), "Выберите словарь кнопкой «...»");
    EXPECT_EQ(f.pathLabel()->buddy(), f.pathField());
    EXPECT_EQ(f.browseButton()->accessibleName(), "Выбрать словарь");
    std::vector<QWidget *> chain;
    QWidget *w = f.pathField();
    do {
        if (w->focusPolicy() & Qt::TabFocus) {
            if (w->isEnabled())
                chain.push_back(w);
            EXPECT_FALSE(w->toolTip().isEmpty()) << w->metaObject()->className();
        }
        w = w->nextInFocusChain();
    } while (w != f.pathField() && chain.size() < 40);
    ASSERT_GE(chain.size(), 6u);
    const std::vector<QWidget *> first{f.pathField(),   f.browseButton(), f.startButton(),
                                       f.editorButton(), f.dictsButton(),  f.helpButton()};
    EXPECT_EQ(std::vector<QWidget *>(chain.begin(), chain.begin() + 6), first);
    // The interval's field comes right after its button, and every number field has a name.
    settings::TimeSettingsBox *time = program.timeBox();
    EXPECT_EQ(time->fixedButton()->nextInFocusChain(), time->intervalField());
    for (QLineEdit *field : {time->intervalField(), time->fromField(), time->toField()})
        EXPECT_TRUE(field->accessibleName().endsWith("минут")) << field->accessibleName().toStdString();
}

TEST_F(MainWindowTest, EnterStartsFromTheFieldOrTheFocusedButtonAndAnEmptyPathAsksForADictionary)
{
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    std::vector<QString> started;
    QObject::connect(&f, &app::MainWindow::startRequested, [&](const QString &p) { started.push_back(p); });
    // No path yet: the open dialog, and nothing starts when it is cancelled.
    dialogs.fileAnswers = {""};
    QTest::mouseClick(f.startButton(), Qt::LeftButton);
    EXPECT_EQ(dialogs.fileRequests.size(), 1u);
    EXPECT_TRUE(started.empty());
    EXPECT_TRUE(dialogs.messages.empty());
    // Chosen there, the lesson starts with it.
    dialogs.fileAnswers = {"/d/выбранный.txt"};
    QTest::keyClick(f.pathField(), Qt::Key_Return);
    EXPECT_EQ(started, (std::vector<QString>{"/d/выбранный.txt"}));
    // Enter in the field with a path, and on the focused button.
    QTest::keyClick(f.pathField(), Qt::Key_Enter);
    QTest::keyClick(f.startButton(), Qt::Key_Return);
    EXPECT_EQ(started.size(), 3u);
    EXPECT_EQ(dialogs.fileRequests.size(), 2u);
}

TEST_F(MainWindowTest, BrowseAsksWithTheDialogSettingsAndTakesTheChosenPath)
{
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    dialogs.fileAnswers = {"/data/missing but typed.txt", ""};
    QTest::mouseClick(f.browseButton(), Qt::LeftButton);
    ASSERT_EQ(dialogs.fileRequests.size(), 1u);
    const auto r = dialogs.fileRequests[0];
    EXPECT_EQ(r.title, "Выбор словаря");
    EXPECT_EQ(r.startFolder, QDir::current().filePath("Словари"));
    EXPECT_EQ(r.fileName, ""); // the name box starts empty
    EXPECT_FALSE(r.mustExist);
    EXPECT_EQ(r.filter, "Документы HTML(*.htm;*.html)|*.htm;*.html|Текстовые файлы(*.txt)|*.txt|"
                        "Импорт: пакеты Anki, таблицы, словари KWordQuiz и Mnemosyne(*.apkg;*.colpkg;*.csv;*.tsv;"
                        "*.kvtml;*.cards)|*.apkg;*.colpkg;*.csv;*.tsv;*.kvtml;*.cards|Все файлы|*.*");
    EXPECT_EQ(f.pathField()->text(), "/data/missing but typed.txt");
    // Cancel changes nothing.
    QTest::mouseClick(f.browseButton(), Qt::LeftButton);
    EXPECT_EQ(f.pathField()->text(), "/data/missing but typed.txt");
    EXPECT_EQ(desktop::qtFilter(r.filter),
              "Документы HTML(*.htm;*.html) (*.htm *.html);;Текстовые файлы(*.txt) (*.txt);;Импорт: пакеты Anki, "
              "таблицы, словари KWordQuiz и Mnemosyne(*.apkg;*.colpkg;*.csv;*.tsv;*.kvtml;*.cards) (*.apkg *.colpkg "
              "*.csv *.tsv *.kvtml *.cards);;Все файлы (*)");
}

TEST_F(MainWindowTest, DroppingSeveralFilesLeavesTheLast)
{
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    QStringList paths;
    QObject::connect(&f, &app::MainWindow::fileDropped, [&](const QString &p) { paths << p; });
    QMimeData mime;
    mime.setUrls({QUrl::fromLocalFile("/a/1.txt"), QUrl::fromLocalFile("/b/с пробелом.txt"),
                  QUrl("https://example.org/x"), QUrl::fromLocalFile("/c/3.html")});
    f.takeDroppedFiles(app::MainWindow::droppedPaths(&mime));
    EXPECT_EQ(paths, QStringList({"/a/1.txt", "/b/с пробелом.txt", "/c/3.html"})); // one event per file
    EXPECT_EQ(f.pathField()->text(), "/c/3.html");
}

TEST_F(MainWindowTest, CloseHidesChildrenFiresCloseThenEndsTheRun)
{
    app::Program program(services(), folders, setup());
    app::MainWindow &f = program.mainWindow();
    f.show();
    lesson::WordPopup *popup = program.popupWindow();
    popup->show();
    int closes = 0;
    bool runningDuringClose = false;
    QObject::connect(&f, &app::MainWindow::closed, [&] {
        ++closes;
        runningDuringClose = app::ProgramRun::isOn();
        EXPECT_FALSE(popup->isVisible());
    });
    f.close();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(runningDuringClose);
    EXPECT_FALSE(app::ProgramRun::isOn());
}
