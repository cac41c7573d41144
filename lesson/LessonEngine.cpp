// The lesson engine: loads the dictionary, runs the word timer and tray icon, picks and formats words.
#include "lesson/LessonEngine.h"

#include "lesson/TrayStandIn.h"
#include "platform/ProgramRun.h"
#include "platform/IniFile.h"
#include "platform/NamedValues.h"
#include "platform/ProgramFolders.h"
#include "platform/Random.h"
#include "platform/Services.h"
#include "platform/TextLines.h"
#include "platform/ProgramIcon.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QTimer>
#include <QWidget>

namespace lesson {

namespace {

const QString kMsgExhausted = QStringLiteral("Запас слов в словаре исчерпан!");
const QString kTitleExhausted = QStringLiteral("Запас слов исчерпан");

} // namespace

LessonEngine::LessonEngine(QWidget *mainWindow) : QObject(mainWindow), m_main(mainWindow)
{
    platform::Random::seedFromTime();

    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1000);

    m_menu = new QMenu(mainWindow);
    m_newWordAction = m_menu->addAction(QStringLiteral("Показать новое слово"));
    m_menu->setDefaultAction(m_newWordAction); // drawn bold
    m_menu->addSeparator();
    m_showProgramAction = m_menu->addAction(QStringLiteral("Показать программу"));
    m_exitAction = m_menu->addAction(QStringLiteral("Выход"));
    // What the program offers beyond the lesson itself comes after one
    // separator, in this order: "Произносить слова", "Не мешать в
    // полноэкранном режиме", "Пауза", "Статистика".
    m_menu->addSeparator();
    m_statisticsAction = m_menu->addAction(QStringLiteral("Статистика"));

    // The tray and the timer can still speak while the program closes.
    using platform::connectWhileRunning;
    connectWhileRunning(m_newWordAction, &QAction::triggered, this, [this] { showNextWord(); });
    connectWhileRunning(m_showProgramAction, &QAction::triggered, this, [this] { endLesson(); });
    connectWhileRunning(m_exitAction, &QAction::triggered, this, [this] { quitProgram(); });
    connectWhileRunning(m_statisticsAction, &QAction::triggered, this, [this] { emit statisticsRequested(); });
    connectWhileRunning(m_timer, &QTimer::timeout, this, [this] { showTimedWord(); });
    // The menu is open: "Показать новое слово" may well be the next click.
    connectWhileRunning(m_menu, &QMenu::aboutToShow, this, [this] {
        if (m_words)
            emit wordExpectedIn(0);
    });
}

QSystemTrayIcon *LessonEngine::trayIcon()
{
    if (m_tray)
        return m_tray;
    // The icon: the program's own picture, not shown outside lessons. It is
    // made with the first lesson: asking the desktop for its notification area
    // waits on the session bus, and the main window need not wait for that.
    m_tray = new QSystemTrayIcon(platform::programIcon(), this);
    m_tray->hide();
    m_tray->setContextMenu(m_menu); // a right click pops it up where the mouse is
    platform::connectWhileRunning(m_tray, &QSystemTrayIcon::activated, this,
                                  [this](QSystemTrayIcon::ActivationReason r) { trayActivated(r); });
    return m_tray;
}

LessonEngine::~LessonEngine()
{
    if (m_tray)
        m_tray->hide();
    delete m_standIn;
    delete m_menu;
}

bool LessonEngine::trayActive() const
{
    return (m_tray && m_tray->isVisible()) || (m_standIn && m_standIn->isVisible());
}

void LessonEngine::setTrayActive(bool on)
{
    if (!on) {
        qApp->removeEventFilter(this);
        if (m_tray)
            m_tray->hide();
        if (m_standIn)
            m_standIn->hide();
        return;
    }
    trayIcon()->setToolTip(m_tooltip);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->show();
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        return;
    }
    // No notification area on this desktop: the stand-in window takes the icon's place.
    if (!m_standIn) {
        m_standIn = new TrayStandIn(m_main, m_menu, m_newWordAction, m_showProgramAction, m_exitAction);
        platform::connectWhileRunning(m_standIn, &TrayStandIn::iconClicked, this, [this] { showNextWord(); });
    }
    m_standIn->setTip(m_tooltip);
    m_standIn->showInCorner();
}

void LessonEngine::message(const QString &text, const QString &title, bool error)
{
    const bool wasOpen = m_messageOpen;
    m_messageOpen = true;
    platform::tell(text, title, error ? platform::MsgIcon::Error : platform::MsgIcon::Information,
                   QApplication::activeWindow() ? QApplication::activeWindow() : m_main);
    m_messageOpen = wasOpen;
}

void LessonEngine::start(const QString &path)
{
    const std::string local = QFile::encodeName(path).toStdString();
    if (!platform::fileExists(local)) {
        message(QString::fromUtf8(dictionary::kMsgNotFound), QString::fromUtf8(dictionary::kTitleDictError), true);
        return;
    }

    m_main->hide();
    m_tooltip = tooltipFor(path);
    m_folder = QFileInfo(path).absolutePath();
    m_dictionary = QFileInfo(path).absoluteFilePath();
    setTrayActive(true);

    dictionary::Dictionary dict;
    dictionary::loadDictionary(local, dict); // a file gone since the check loads as empty
    m_words = std::make_unique<WordList>(std::move(dict));
    if (m_words->empty()) {
        WordList *list = m_words.get();
        message(QString::fromUtf8(dictionary::kMsgNoWords), QString::fromUtf8(dictionary::kTitleDictError), false);
        if (!m_words || m_words.get() == list)
            endLesson();
        return;
    }
    // The shared counters of the whole program; the words carry them too.
    m_count = (long long)m_words->size();
    platform::NamedValues::setInt(QStringLiteral("dct_count"), m_count);

    const platform::IniFile ini = platform::settings();
    switch (settings::timeModeOf(settings::readNumber(ini, settings::Key::TimeMode))) {
    case settings::TimeMode::Fixed:
        m_timer->setInterval(clampPeriod(minutesToMs(settings::readNumber(ini, settings::Key::Interval))));
        m_timer->start();
        break;
    case settings::TimeMode::Random:
        m_intervalFrom = minutesToMs(settings::readNumber(ini, settings::Key::From));
        m_intervalTo = minutesToMs(settings::readNumber(ini, settings::Key::To));
        armNextRandomPeriod();
        m_timer->start();
        break;
    case settings::TimeMode::Manual: // words on demand only
        break;
    }
    if (m_timer->isActive())
        emit wordExpectedIn(m_timer->remainingTime());
}

void LessonEngine::armNextRandomPeriod()
{
    m_timer->setInterval(clampPeriod(randomPeriod(m_intervalFrom, m_intervalTo, platform::Random::draw())));
}

void LessonEngine::endIfExhausted()
{
    if (m_words && m_words->empty())
        reportExhausted();
}

bool LessonEngine::eventFilter(QObject *watched, QEvent *event)
{
    // The pointer has come onto the icon (drawn by Qt's own widget where the
    // notification area takes in windows): a click may well follow, and the
    // word's page gets ready meanwhile.
    if (event->type() == QEvent::Enter && m_words && watched->isWidgetType() &&
        qstrcmp(watched->metaObject()->className(), "QSystemTrayIconSys") == 0)
        emit wordExpectedIn(0);
    return false;
}

void LessonEngine::trayActivated(QSystemTrayIcon::ActivationReason reason)
{
    if (reason == QSystemTrayIcon::Trigger)
        showNextWord();
}

void LessonEngine::showTimedWord()
{
    showNextWord();
    // In random mode every period is drawn anew, between the bounds taken at the lesson's start.
    if (m_timer->isActive() &&
        settings::timeModeOf(settings::readNumber(platform::settings(), settings::Key::TimeMode)) ==
            settings::TimeMode::Random)
        armNextRandomPeriod();
    if (m_timer->isActive())
        emit wordExpectedIn(m_timer->remainingTime());
}

void LessonEngine::quitProgram()
{
    // Ends the event loop at once: the main window's close handling (and
    // with it the exit-time advertisement) does not run on this path.
    setTrayActive(false);
    QCoreApplication::exit(0);
}

void LessonEngine::reportExhausted()
{
    // Ticks and clicks still arrive while the message box is open; they must
    // not open a second box on the same empty list.
    if (m_messageOpen)
        return;
    WordList *list = m_words.get();
    message(kMsgExhausted, kTitleExhausted, false);
    if (!m_words || m_words.get() == list)
        endLesson();
}

void LessonEngine::endLesson()
{
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
    setTrayActive(false);
    m_timer->stop();
    m_words.reset();
    emit wordExpectedIn(-1);
}

void LessonEngine::showNextWord()
{
    if (!m_words)
        return;
    if (m_words->empty()) {
        reportExhausted();
        return;
    }
    const settings::DisplayOptions options = settings::readDisplayOptions(platform::settings());
    const std::string html = m_words->nextWord(options);
    Word word;
    word.html = QByteArray(html.data(), qsizetype(html.size()));
    word.charset = m_words->charset();
    word.folder = m_folder;
    word.count = m_count;
    word.rest = (long long)m_words->size();
    word.dictionary = m_dictionary;
    platform::NamedValues::setInt(QStringLiteral("dct_rest"), word.rest);
    emit wordPicked(word);

    if (options.sound) {
        const QString wav = platform::ProgramFolders::shippedFile(QStringLiteral("Звук.wav"));
        if (QFileInfo(wav).isFile())
            platform::sound().play(wav);
    }
}

} // namespace lesson
