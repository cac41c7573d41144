// The lesson engine: loads the dictionary, runs the word timer and tray icon, picks and formats words.
#include "lesson/LessonEngine.h"

#include "lesson/TrayStandIn.h"
#include "app/ProgramRun.h"
#include "files/Random.h"
#include "app/ProgramFolders.h"
#include "settings/Settings.h"
#include "files/TextLines.h"
#include "desktop/ProgramIcon.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>
#include <QTimer>
#include <QWidget>
#include <algorithm>

namespace lesson {

namespace {

const QString kMsgExhausted = QStringLiteral("Запас слов в словаре исчерпан!");
const QString kTitleExhausted = QStringLiteral("Запас слов исчерпан");

} // namespace

LessonEngine::LessonEngine(QWidget *mainWindow, const desktop::DesktopServices &services,
                           settings::Settings &programSettings, const app::ProgramFolders &folders)
    : QObject(mainWindow), m_main(mainWindow), m_services(services), m_settings(programSettings), m_folders(folders)
{
    files::Random::seedFromTime();

    m_timer = new QTimer(this);
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->setInterval(1000);

    m_menu = new QMenu(mainWindow);
    m_newWordAction = m_menu->addAction(QStringLiteral("Показать новое слово"));
    m_menu->setDefaultAction(m_newWordAction); // drawn bold
    m_menu->addSeparator();
    m_showProgramAction = m_menu->addAction(QStringLiteral("Показать программу"));
    m_exitAction = m_menu->addAction(QStringLiteral("Выход"));
    // The program's own additions follow the items above, after a separator.
    m_menu->addSeparator();
    m_speakAction = m_menu->addAction(QStringLiteral("Произносить слова"));
    m_speakAction->setCheckable(true);
    m_quietAction = m_menu->addAction(QStringLiteral("Не мешать в полноэкранном режиме"));
    m_quietAction->setCheckable(true);
    m_quietAction->setChecked(true);
    m_pauseMenu = m_menu->addMenu(QStringLiteral("Пауза"));
    QAction *quarterHour = m_pauseMenu->addAction(QStringLiteral("на 15 минут"));
    QAction *hour = m_pauseMenu->addAction(QStringLiteral("на час"));
    QAction *tomorrow = m_pauseMenu->addAction(QStringLiteral("до завтра"));
    m_pauseMenu->addSeparator();
    m_resumeAction = m_pauseMenu->addAction(QStringLiteral("Продолжить"));
    m_resumeAction->setEnabled(false);
    m_statisticsAction = m_menu->addAction(QStringLiteral("Статистика"));
    // A disabled "Произносить слова" says why in its tooltip.
    m_menu->setToolTipsVisible(true);

    m_pauseTimer = new QTimer(this);
    m_pauseTimer->setSingleShot(true);
    m_fullScreenPoll = new QTimer(this);
    m_fullScreenPoll->setInterval(kFullScreenPollMs);

    // The tray and the timer can still speak while the program closes.
    using app::connectWhileRunning;
    connectWhileRunning(m_newWordAction, &QAction::triggered, this, [this] { showNextWord(); });
    connectWhileRunning(m_showProgramAction, &QAction::triggered, this, [this] { endLesson(); });
    connectWhileRunning(m_exitAction, &QAction::triggered, this, [this] { quitProgram(); });
    connectWhileRunning(m_statisticsAction, &QAction::triggered, this, [this] { emit statisticsRequested(); });
    connectWhileRunning(m_timer, &QTimer::timeout, this, [this] { showTimedWord(); });
    // The menu is open: "Показать новое слово" may well be the next click.
    connectWhileRunning(m_menu, &QMenu::aboutToShow, this, [this] {
        updateSpeakItem();
        if (m_words)
            emit wordExpectedIn(0);
    });
    connectWhileRunning(m_speakAction, &QAction::triggered, this,
                        [this](bool on) { m_settings.setSwitch(settings::Key::Speak, on); });
    connectWhileRunning(m_quietAction, &QAction::triggered, this, [this](bool on) {
        m_settings.setSwitch(settings::Key::QuietFullScreen, on);
        checkFullScreen(); // a word held back comes now
    });
    connectWhileRunning(quarterHour, &QAction::triggered, this, [this] { pause(PauseLength::QuarterHour); });
    connectWhileRunning(hour, &QAction::triggered, this, [this] { pause(PauseLength::Hour); });
    connectWhileRunning(tomorrow, &QAction::triggered, this, [this] { pause(PauseLength::UntilTomorrow); });
    connectWhileRunning(m_resumeAction, &QAction::triggered, this, [this] { resume(); });
    connectWhileRunning(m_pauseTimer, &QTimer::timeout, this, [this] { checkPause(); });
    connectWhileRunning(m_fullScreenPoll, &QTimer::timeout, this, [this] { checkFullScreen(); });
}

QSystemTrayIcon *LessonEngine::trayIcon()
{
    if (m_tray)
        return m_tray;
    // The icon: the program's own picture, not shown outside lessons. It is
    // made with the first lesson: asking the desktop for its notification area
    // waits on the session bus, and the main window need not wait for that.
    m_tray = new QSystemTrayIcon(desktop::programIcon(), this);
    m_tray->hide();
    m_tray->setContextMenu(m_menu); // a right click pops it up where the mouse is
    app::connectWhileRunning(m_tray, &QSystemTrayIcon::activated, this,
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
    trayIcon()->setToolTip(trayTip());
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->show();
        qApp->removeEventFilter(this);
        qApp->installEventFilter(this);
        return;
    }
    // No notification area on this desktop: the stand-in window takes the icon's place.
    if (!m_standIn) {
        m_standIn = new TrayStandIn(m_main, m_menu, m_newWordAction, m_showProgramAction, m_exitAction);
        app::connectWhileRunning(m_standIn, &TrayStandIn::iconClicked, this, [this] { showNextWord(); });
    }
    m_standIn->setTip(trayTip());
    m_standIn->showInCorner();
}

void LessonEngine::message(const QString &text, const QString &title, bool error)
{
    const bool wasOpen = m_messageOpen;
    m_messageOpen = true;
    m_services.dialogs.tell(text, title, error ? desktop::MsgIcon::Error : desktop::MsgIcon::Information,
                   QApplication::activeWindow() ? QApplication::activeWindow() : m_main);
    m_messageOpen = wasOpen;
}

void LessonEngine::start(const QString &path)
{
    const std::string local = QFile::encodeName(path).toStdString();
    if (!files::fileExists(local)) {
        message(QString::fromUtf8(dictionary::kMsgNotFound), QString::fromUtf8(dictionary::kTitleDictError), true);
        return;
    }

    m_main->hide();
    m_tooltip = tooltipFor(path);
    m_folder = QFileInfo(path).absolutePath();
    m_dictionary = QFileInfo(path).absoluteFilePath();
    {
        // The tray menu's switches and a pause taken before, as last stored.
        m_speakAction->setChecked(m_settings.isOn(settings::Key::Speak));
        m_quietAction->setChecked(m_settings.isOn(settings::Key::QuietFullScreen));
        m_pauseUntil = pauseFromStored(m_settings.text(settings::Key::PauseUntil), m_services.clock.now());
        m_resumeAction->setEnabled(m_pauseUntil.isValid());
        armPauseTimer();
    }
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
    // The words carry the counts.
    m_count = (long long)m_words->size();

    switch (m_settings.timeMode()) {
    case settings::TimeMode::Fixed:
        m_timer->setInterval(clampPeriod(minutesToMs(m_settings.number(settings::Key::Interval))));
        m_timer->start();
        break;
    case settings::TimeMode::Random:
        m_intervalFrom = minutesToMs(m_settings.number(settings::Key::From));
        m_intervalTo = minutesToMs(m_settings.number(settings::Key::To));
        armNextRandomPeriod();
        m_timer->start();
        break;
    case settings::TimeMode::Manual: // words on demand only
        break;
    }
    if (m_timer->isActive())
        announceNextTick();
}

void LessonEngine::announceNextTick()
{
    if (!m_timer->isActive())
        return;
    const qint64 ms = m_timer->remainingTime();
    // A tick that will fall in a pause brings no word.
    emit wordExpectedIn(pausedAt(m_services.clock.now().addMSecs(ms)) ? -1 : ms);
}

bool LessonEngine::randomMode() const
{
    return m_settings.timeMode() == settings::TimeMode::Random;
}

bool LessonEngine::pausedAt(const QDateTime &when) const { return m_pauseUntil.isValid() && when < m_pauseUntil; }

void LessonEngine::armPauseTimer()
{
    if (!m_pauseUntil.isValid()) {
        m_pauseTimer->stop();
        return;
    }
    // The clock is asked again at least once a minute: a machine that slept
    // through the pause's end ends it on waking.
    const qint64 ms = m_services.clock.now().msecsTo(m_pauseUntil);
    m_pauseTimer->start(int(std::clamp<qint64>(ms, 0, 60000)));
}

void LessonEngine::checkPause()
{
    if (!m_pauseUntil.isValid())
        return;
    const QDateTime now = m_services.clock.now();
    if (pausedAt(now)) {
        armPauseTimer();
        return;
    }
    clearPause();
    announceNextTick();
}

void LessonEngine::clearPause()
{
    m_pauseUntil = QDateTime();
    m_pauseTimer->stop();
    m_resumeAction->setEnabled(false);
    updateTrayTip();
}

void LessonEngine::pause(PauseLength length)
{
    if (!m_words)
        return;
    m_pauseUntil = pauseEnd(length, m_services.clock.now());
    m_settings.setText(settings::Key::PauseUntil, pauseToStored(m_pauseUntil));
    m_resumeAction->setEnabled(true);
    dropHeldWord();
    armPauseTimer();
    updateTrayTip();
    announceNextTick();
}

void LessonEngine::resume()
{
    if (!m_pauseUntil.isValid())
        return;
    m_settings.setText(settings::Key::PauseUntil, QString());
    clearPause();
    announceNextTick();
}

QString LessonEngine::trayTip() const
{
    if (!m_pauseUntil.isValid())
        return m_tooltip;
    return m_tooltip + QStringLiteral(" — ") + pauseNote(m_pauseUntil, m_services.clock.now());
}

void LessonEngine::updateTrayTip()
{
    if (m_tray)
        m_tray->setToolTip(trayTip());
    if (m_standIn)
        m_standIn->setTip(trayTip());
}

void LessonEngine::updateSpeakItem()
{
    const QString why = m_services.speech.unavailableReason();
    m_speakAction->setEnabled(why.isEmpty());
    m_speakAction->setToolTip(why);
}

void LessonEngine::dropHeldWord()
{
    m_heldBack = false;
    m_fullScreenPoll->stop();
}

void LessonEngine::checkFullScreen()
{
    if (!m_words || !m_heldBack) {
        dropHeldWord();
        return;
    }
    if (m_quietAction->isChecked() && m_services.fullScreen.otherProgramFullScreen())
        return;
    dropHeldWord();
    if (pausedAt(m_services.clock.now()))
        return;
    showNextWord();
    // The next timed word comes a whole period after this one.
    if (m_timer->isActive()) {
        if (randomMode())
            armNextRandomPeriod();
        m_timer->start();
        announceNextTick();
    }
}

void LessonEngine::armNextRandomPeriod()
{
    m_timer->setInterval(clampPeriod(randomPeriod(m_intervalFrom, m_intervalTo, files::Random::draw())));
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
    if (!m_words)
        return;
    const QDateTime now = m_services.clock.now();
    if (pausedAt(now)) {
        // No word during a pause.
    } else if (m_quietAction->isChecked() && m_services.fullScreen.otherProgramFullScreen()) {
        // Another program is full-screen: the word waits for its end (one word, however many ticks).
        m_heldBack = true;
        if (!m_fullScreenPoll->isActive())
            m_fullScreenPoll->start();
    } else {
        if (m_pauseUntil.isValid())
            clearPause(); // its time has come
        showNextWord();
    }
    // In random mode every period is drawn anew, between the bounds taken at the lesson's start.
    if (m_timer->isActive() && randomMode())
        armNextRandomPeriod();
    if (m_heldBack)
        emit wordExpectedIn(-1);
    else
        announceNextTick();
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
    dropHeldWord();
    m_pauseUntil = QDateTime(); // kept in the settings for the next lesson
    m_pauseTimer->stop();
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
    const settings::DisplayOptions options = m_settings.displayOptions();
    std::string side;
    const std::string html = m_words->nextWord(options, &side);
    Word word;
    word.html = QByteArray(html.data(), qsizetype(html.size()));
    word.charset = m_words->charset();
    word.folder = m_folder;
    word.count = m_count;
    word.rest = (long long)m_words->size();
    word.dictionary = m_dictionary;
    word.shownSide = QByteArray(side.data(), qsizetype(side.size()));
    emit wordPicked(word);
    if (m_speakAction->isChecked() && m_speakAction->isEnabled())
        emit wordToSpeak(word);

    if (options.sound) {
        const QString wav = m_folders.shippedFile(QStringLiteral("Звук.wav"));
        if (QFileInfo(wav).isFile())
            m_services.sound.play(wav);
    }
}

} // namespace lesson
