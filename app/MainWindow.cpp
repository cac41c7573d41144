// The main window: dictionary choice, "Запуск", the entries to every other window, and the wiring of the program.
#include "app/MainWindow.h"

#include "app/StartupRaise.h"
#include "editor/EditorWindow.h"
#include "help/AdvertWindow.h"
#include "help/ExitAdvert.h"
#include "lesson/WordPopup.h"
#include "lesson/LessonEngine.h"
#include "lesson/WordSpeaker.h"
#include "online/OnlineDictionariesWindow.h"
#include "app/ProgramRun.h"
#include "desktop/Fonts.h"
#include "desktop/Persistence.h"
#include "app/ProgramFolders.h"
#include "desktop/Services.h"
#include "desktop/ProgramIcon.h"
#include "settings/TimeSettingsBox.h"
#include "settings/DisplaySettingsBox.h"
#include "settings/SettingsTable.h"
#include "statistics/StatisticsCounter.h"
#include "statistics/StatisticsWindow.h"

#include <QCloseEvent>
#include <QCursor>
#include <QDir>
#include <QDragEnterEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QScreen>
#include <QUrl>

namespace app {

namespace {

// The window's outer size; the client area is what the frame leaves of it.
constexpr int kOuterWidth = 510;
constexpr int kOuterHeight = 210;
constexpr int kClientWidth = 504;
constexpr int kClientHeight = 185;

QPushButton *button(QWidget *parent, const QString &text, int x, int y, int w, int h, bool bold = false)
{
    auto *b = new QPushButton(text, parent);
    b->setGeometry(x, y, w, h);
    b->setFont(desktop::msSansSerif(8, bold));
    b->setAutoDefault(false);
    return b;
}

} // namespace

QString MainWindow::openDialogFilter()
{
    return QStringLiteral("Документы HTML(*.htm;*.html)|*.htm;*.html|Текстовые файлы(*.txt)|*.txt|Все файлы|*.*");
}

MainWindow::MainWindow()
    : QWidget(nullptr, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                           Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint)
{
    // 1. The main window.
    setWindowTitle(QStringLiteral("Заучник"));
    setWindowIcon(desktop::programIcon());
    setFont(desktop::msSansSerif(8));
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, Qt::black);
    setPalette(pal);
    setFixedSize(kClientWidth, kClientHeight);
    move(40, 105);
    if (QScreen *s = QGuiApplication::primaryScreen()) {
        const QRect g = s->geometry();
        move((g.width() - kOuterWidth) / 2, (g.height() - kOuterHeight) / 2);
    }
    desktop::loadPersistence(this, settings::kMainWindowPlace);

    // 2-13: the controls and the hosted windows, in this order.
    m_editorButton = button(this, QStringLiteral("Редактор"), 425, 65, 70, 20);
    m_onlineWindow = new online::OnlineDictionariesWindow(this);
    m_dictsButton = button(this, QStringLiteral("Словари"), 425, 90, 70, 20);
    m_browseButton = button(this, QStringLiteral("..."), 475, 5, 20, 20);
    m_pathLabel = new QLabel(QStringLiteral("Словарь:"), this);
    m_pathLabel->move(5, 10);
    m_pathLabel->adjustSize();
    m_pathField = new QLineEdit(this);
    m_pathField->setGeometry(55, 5, 419, 20);
    desktop::loadPersistence(m_pathField, settings::kDictionaryPath);
    m_startButton = button(this, QStringLiteral("Запуск"), 425, 40, 70, 20, true);
    m_helpButton = button(this, QStringLiteral("Справка"), 425, 115, 70, 20);
    m_editorWindow = new editor::EditorWindow(this, false);
    m_popupWindow = new lesson::WordPopup(this);
    m_timeBox = new settings::TimeSettingsBox(this);
    m_displayBox = new settings::DisplaySettingsBox(this);
    m_engine = new lesson::LessonEngine(this);
    m_speaker = new lesson::WordSpeaker(this);

    m_helpMenu = new QMenu(this);
    m_advertWindow = new help::AdvertWindow(this);
    connect(m_helpMenu->addAction(QStringLiteral("Вызов справки")), &QAction::triggered, m_advertWindow,
            &help::AdvertWindow::openHelp);
    connect(m_helpMenu->addAction(QStringLiteral("О программе")), &QAction::triggered, m_advertWindow,
            &help::AdvertWindow::showAbout);
    m_helpMenu->addSeparator();
    connect(m_helpMenu->addAction(QStringLiteral("ПОМОЧЬ АВТОРАМ (реклама)")), &QAction::triggered,
            m_advertWindow, &help::AdvertWindow::showWindow);

    m_startup = new StartupRaise(this);
    m_exitAdvert = new help::ExitAdvert(this);
    m_statistics = new statistics::StatisticsCounter(this);
    m_helpMenu->addSeparator();
    connect(m_helpMenu->addAction(QStringLiteral("Статистика")), &QAction::triggered, this,
            &MainWindow::showStatistics);

    // The wiring.
    connect(m_startButton, &QPushButton::clicked, m_engine, [this] { m_engine->start(m_pathField->text()); });
    connect(m_editorButton, &QPushButton::clicked, m_editorWindow, &editor::EditorWindow::showEditor);
    connect(m_dictsButton, &QPushButton::clicked, m_onlineWindow, &online::OnlineDictionariesWindow::showWindow);
    connect(m_browseButton, &QPushButton::clicked, this, &MainWindow::browse);
    connect(this, &MainWindow::fileDropped, m_pathField, &QLineEdit::setText);
    connect(m_helpButton, &QPushButton::clicked, m_helpMenu, [this] { m_helpMenu->popup(QCursor::pos()); });
    connect(m_engine, &lesson::LessonEngine::wordPicked, m_popupWindow, &lesson::WordPopup::showWord);
    connect(m_engine, &lesson::LessonEngine::wordExpectedIn, m_popupWindow, &lesson::WordPopup::expectWordIn);
    connect(m_popupWindow, &lesson::WordPopup::nextWordRequested, m_engine, &lesson::LessonEngine::showNextWord);
    connect(m_popupWindow, &lesson::WordPopup::closed, m_engine, &lesson::LessonEngine::endIfExhausted);
    connect(m_engine, &lesson::LessonEngine::wordToSpeak, m_speaker, &lesson::WordSpeaker::say);
    connect(m_popupWindow, &lesson::WordPopup::sayRequested, m_speaker, &lesson::WordSpeaker::say);
    connect(this, &MainWindow::closed, m_exitAdvert, &help::ExitAdvert::openSometimes);
    // A word is counted once it is on screen.
    connect(m_engine, &lesson::LessonEngine::wordPicked, m_statistics,
            [this](const lesson::Word &word) { m_statistics->countShown(word.dictionary); });
    connect(m_popupWindow, &lesson::WordPopup::translationRevealed, m_statistics,
            &statistics::StatisticsCounter::countRevealed);
    connect(m_engine, &lesson::LessonEngine::statisticsRequested, this, &MainWindow::showStatistics);
    connect(m_statistics, &statistics::StatisticsCounter::counted, this, [this] {
        if (m_statisticsWindow && m_statisticsWindow->isVisible())
            m_statisticsWindow->refresh();
    });
}

MainWindow::~MainWindow()
{
    // Everything goes in the reverse order of creation; windows with
    // persistence write their positions (and the path field its text) now.
    delete m_statisticsWindow;
    delete m_statistics;
    delete m_exitAdvert;
    delete m_startup;
    delete m_advertWindow;
    delete m_helpMenu;
    delete m_speaker;
    delete m_engine;
    delete m_displayBox;
    delete m_timeBox;
    delete m_popupWindow;
    delete m_editorWindow;
    desktop::savePersistence(m_pathField, settings::kDictionaryPath);
    delete m_onlineWindow;
    desktop::savePersistence(this, settings::kMainWindowPlace);
}

void MainWindow::showStatistics()
{
    // Made when first asked for: most runs never open it, and the start-up need not wait for it.
    if (!m_statisticsWindow)
        m_statisticsWindow = new statistics::StatisticsWindow(this, m_statistics);
    m_statisticsWindow->showWindow();
}

void MainWindow::browse()
{
    desktop::FileDialogRequest r;
    r.title = QStringLiteral("Выбор словаря");
    r.filter = openDialogFilter();
    r.startFolder = app::ProgramFolders::dictionariesFolder();
    r.mustExist = false;
    r.owner = this;
    const QString chosen = desktop::dialogs().openFile(r);
    if (!chosen.isEmpty())
        m_pathField->setText(chosen);
}

void MainWindow::takeDroppedFiles(const QStringList &paths)
{
    for (const QString &p : paths)
        emit fileDropped(p);
}

void MainWindow::saveSettings()
{
    // The order the windows write in as they go.
    m_popupWindow->savePlace();
    m_editorWindow->savePlace();
    desktop::savePersistence(m_pathField, settings::kDictionaryPath);
    m_onlineWindow->savePlace();
    desktop::savePersistence(this, settings::kMainWindowPlace);
    if (m_statisticsWindow)
        m_statisticsWindow->savePlace();
}

void MainWindow::hideOtherWindows()
{
    // Every child window hides itself and fires nothing further.
    for (QWidget *w : {static_cast<QWidget *>(m_onlineWindow), static_cast<QWidget *>(m_editorWindow),
                       static_cast<QWidget *>(m_popupWindow), static_cast<QWidget *>(m_advertWindow),
                       static_cast<QWidget *>(m_statisticsWindow)})
        if (w)
            w->hide();
}

void MainWindow::closeQuietly()
{
    m_quietClose = true;
    hideOtherWindows();
    app::ProgramRun::end();
    // Leaves every event loop, a modal box's too, without closing the
    // windows one by one (that is the user's close, with its advertisement).
    QCoreApplication::exit(0);
}

void MainWindow::prepareForSessionEnd()
{
    m_quietClose = true;
    saveSettings();
}

void MainWindow::closeEvent(QCloseEvent *e)
{
    hideOtherWindows();
    if (!m_quietClose)
        emit closed();
    // From here on a late tick, tray click or reply starts nothing.
    app::ProgramRun::end();
    e->accept();
    QCoreApplication::quit();
}

void MainWindow::dragEnterEvent(QDragEnterEvent *e)
{
    if (e->mimeData()->hasUrls())
        e->acceptProposedAction();
}

QStringList MainWindow::droppedPaths(const QMimeData *mime)
{
    QStringList paths;
    for (const QUrl &u : mime->urls())
        if (u.isLocalFile())
            paths << u.toLocalFile();
    return paths;
}

void MainWindow::dropEvent(QDropEvent *e)
{
    const QStringList paths = droppedPaths(e->mimeData());
    if (paths.isEmpty())
        return;
    e->acceptProposedAction();
    takeDroppedFiles(paths);
}

} // namespace app
