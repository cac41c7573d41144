// The lesson engine: loads the dictionary, runs the word timer and tray icon, picks and formats words.
#include "lesson/LessonEngine.h"

#include "lesson/TrayStandIn.h"
#include "platform/EventGate.h"
#include "platform/IniFile.h"
#include "platform/NamedValues.h"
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

using platform::wire;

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
    QAction *newWord = m_menu->addAction(QStringLiteral("Показать новое слово"));
    m_menu->setDefaultAction(newWord); // drawn bold
    m_menu->addSeparator();
    QAction *showProgram = m_menu->addAction(QStringLiteral("Показать программу"));
    QAction *exitProgram = m_menu->addAction(QStringLiteral("Выход"));

    wire(newWord, &QAction::triggered, this, [this] { onTrayMenuItem(NewWord); });
    wire(showProgram, &QAction::triggered, this, [this] { onTrayMenuItem(ShowProgram); });
    wire(exitProgram, &QAction::triggered, this, [this] { onTrayMenuItem(Exit); });
    wire(m_timer, &QTimer::timeout, this, [this] { onTimerTick(); });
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
    wire(m_tray, &QSystemTrayIcon::activated, this,
         [this](QSystemTrayIcon::ActivationReason r) { onTrayActivated(r); });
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
        if (m_tray)
            m_tray->hide();
        if (m_standIn)
            m_standIn->hide();
        return;
    }
    trayIcon()->setToolTip(m_tooltip);
    if (QSystemTrayIcon::isSystemTrayAvailable()) {
        m_tray->show();
        return;
    }
    // No notification area on this desktop: the stand-in window takes the icon's place.
    if (!m_standIn) {
        m_standIn = new TrayStandIn(m_main, m_menu);
        wire(m_standIn, &TrayStandIn::onItem, this, [this](int i) { onTrayMenuItem(i); });
        wire(m_standIn, &TrayStandIn::onIconClick, this, [this] { showNextWord(); });
    }
    m_standIn->setTip(m_tooltip);
    m_standIn->showInCorner();
}

void LessonEngine::message(const QString &text, const QString &title, bool error)
{
    platform::MessageRequest r;
    r.text = text;
    r.title = title;
    r.icon = error ? platform::MsgIcon::Error : platform::MsgIcon::Information;
    r.owner = QApplication::activeWindow() ? QApplication::activeWindow() : m_main;
    const bool wasOpen = m_messageOpen;
    m_messageOpen = true;
    platform::dialogs().message(r);
    m_messageOpen = wasOpen;
}

void LessonEngine::doStart()
{
    const QString path = DictionaryPath ? DictionaryPath() : QString();
    const std::string local = QFile::encodeName(path).toStdString();
    if (!platform::fileExists(local)) {
        message(QString::fromUtf8(dictionary::kMsgNotFound), QString::fromUtf8(dictionary::kTitleDictError), true);
        return;
    }

    m_main->hide();
    m_tooltip = tooltipFor(path);
    m_folder = QFileInfo(path).absolutePath();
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
    platform::NamedValues::setInt(QStringLiteral("dct_count"), (long long)m_words->size());

    const platform::IniFile ini = platform::settings();
    switch (ini.readNumber(TimeSettings::kSection, TimeSettings::kMode)) {
    case 0:
        m_timer->setInterval(
            clampPeriod(minutesToMs(ini.readNumber(TimeSettings::kSection, TimeSettings::kInterval))));
        m_timer->start();
        break;
    case 1:
        m_intervalFrom = minutesToMs(ini.readNumber(TimeSettings::kSection, TimeSettings::kFrom));
        m_intervalTo = minutesToMs(ini.readNumber(TimeSettings::kSection, TimeSettings::kTo));
        m_timer->setInterval(
            clampPeriod(randomPeriod(m_intervalFrom, m_intervalTo, platform::Random::draw())));
        m_timer->start();
        break;
    default: // words on demand only
        break;
    }
}

void LessonEngine::doNextWord() { showNextWord(); }

void LessonEngine::doCheckEmpty()
{
    if (m_words && m_words->empty())
        reportExhausted();
}

void LessonEngine::onTrayActivated(QSystemTrayIcon::ActivationReason reason)
{
    // The right button's menu is the icon's context menu, popped up by the icon itself.
    if (reason == QSystemTrayIcon::Trigger)
        showNextWord();
}

void LessonEngine::onTimerTick()
{
    showNextWord();
    // In random mode every period is drawn anew, between the bounds taken at the lesson's start.
    if (m_timer->isActive() &&
        platform::settings().readNumber(TimeSettings::kSection, TimeSettings::kMode) == 1)
        m_timer->setInterval(
            clampPeriod(randomPeriod(m_intervalFrom, m_intervalTo, platform::Random::draw())));
}

void LessonEngine::onTrayMenuItem(int index)
{
    switch (index) {
    case NewWord: showNextWord(); break;
    case ShowProgram: endLesson(); break;
    case Exit:
        // Ends the event loop at once: the main window's close handling (and
        // with it the exit-time advertisement) does not run on this path.
        setTrayActive(false);
        QCoreApplication::exit(0);
        break;
    default: break; // the separator
    }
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
}

void LessonEngine::showNextWord()
{
    if (!m_words)
        return;
    if (m_words->empty()) {
        reportExhausted();
        return;
    }
    const platform::IniFile ini = platform::settings();
    const std::string html = m_words->nextWord(ini);
    platform::NamedValues::setInt(QStringLiteral("dct_rest"), (long long)m_words->size());
    emit onWord(QByteArray(html.data(), qsizetype(html.size())), QByteArray(m_words->charset()), m_folder);

    if (isOn(ini, DisplaySettings::kSection, DisplaySettings::kSound)) {
        const QString wav = platform::appDir() + QStringLiteral("Звук.wav");
        if (QFileInfo(wav).isFile())
            platform::sound().play(wav);
    }
}

} // namespace lesson
