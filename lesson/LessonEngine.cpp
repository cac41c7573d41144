// The lesson engine: loads the dictionary, runs the lesson from its start to its end, picks the words and wires the lesson's parts.
#include "lesson/LessonEngine.h"

#include "app/ProgramFolders.h"
#include "app/ProgramRun.h"
#include "desktop/TrayPresence.h"
#include "files/FileReading.h"
#include "files/LocalPath.h"
#include "files/Random.h"
#include "import/WordLineAdvice.h"
#include "lesson/FullScreenHold.h"
#include "lesson/LessonDictionary.h"
#include "lesson/LessonMenu.h"
#include "lesson/PauseKeeper.h"
#include "lesson/SpacedRepetition.h"
#include "lesson/WordSchedule.h"
#include "settings/Settings.h"

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QMenu>
#include <QWidget>
#include <utility>

namespace lesson {

LessonEngine::LessonEngine(QWidget *mainWindow, const desktop::DesktopServices &services,
                           settings::Settings &programSettings, const app::ProgramFolders &folders,
                           files::Random &random)
    : QObject(mainWindow), m_main(mainWindow), m_dialogs(services.dialogs), m_clock(services.clock),
      m_settings(programSettings), m_random(random), m_folders(folders),
      m_menu(std::make_unique<LessonMenu>(mainWindow, programSettings, services.speech)),
      m_tray(std::make_unique<desktop::TrayPresence>(mainWindow, m_menu->menu(), m_menu->newWordAction(),
                                                     m_menu->showProgramAction(), m_menu->exitAction())),
      m_pause(std::make_unique<PauseKeeper>(programSettings, services.clock)),
      m_schedule(std::make_unique<WordSchedule>(programSettings, *m_pause, random)),
      m_hold(std::make_unique<FullScreenHold>(services.fullScreen)), m_sound(services.sound, folders)
{
    m_random.seedFromTime();

    // The tray and the timer can still speak while the program closes.
    using app::connectWhileRunning;
    LessonMenu *menu = m_menu.get();
    connectWhileRunning(menu->newWordAction(), &QAction::triggered, this, [this] { showNextWord(); });
    connectWhileRunning(menu->showProgramAction(), &QAction::triggered, this, [this] { endLesson(); });
    connectWhileRunning(menu->exitAction(), &QAction::triggered, this, [this] { quitProgram(); });
    connectWhileRunning(menu->statisticsAction(), &QAction::triggered, this, [this] { emit statisticsRequested(); });
    connectWhileRunning(menu->resumeAction(), &QAction::triggered, this, [this] { resume(); });
    connect(menu, &LessonMenu::pauseChosen, this, &LessonEngine::pause);
    connectWhileRunning(m_tray.get(), &desktop::TrayPresence::iconClicked, this, [this] { showNextWord(); });
    connectWhileRunning(m_schedule.get(), &WordSchedule::due, this, [this] { showTimedWord(); });
    // The menu opens or the pointer comes onto the icon: a click may well follow; the page gets ready.
    const auto clickLikely = [this] {
        if (m_words)
            emit wordExpectedIn(0);
    };
    connectWhileRunning(menu->menu(), &QMenu::aboutToShow, this, clickLikely);
    connect(m_tray.get(), &desktop::TrayPresence::pointerEntered, this, clickLikely);
    connect(m_pause.get(), &PauseKeeper::changed, menu, &LessonMenu::setPaused);
    connect(m_pause.get(), &PauseKeeper::changed, this, &LessonEngine::updateTip);
    connect(menu, &LessonMenu::spacedSwitched, this, &LessonEngine::setSpaced);
    connect(m_schedule.get(), &WordSchedule::nextWordAnnounced, this, &LessonEngine::wordExpectedIn);
    // The quiet switch however it changes; a click on it lets a held word through at once.
    connect(menu->quietAction(), &QAction::toggled, m_hold.get(), &FullScreenHold::setQuiet);
    connect(menu, &LessonMenu::quietSwitched, m_hold.get(), &FullScreenHold::check);
    connect(m_hold.get(), &FullScreenHold::released, this, &LessonEngine::showReleasedWord);
}

LessonEngine::~LessonEngine() = default;

void LessonEngine::message(const QString &text, const QString &title, bool error)
{
    const bool wasOpen = m_messageOpen;
    m_messageOpen = true;
    m_dialogs.tell(text, title, error ? desktop::MsgIcon::Error : desktop::MsgIcon::Information,
                   QApplication::activeWindow() ? QApplication::activeWindow() : m_main);
    m_messageOpen = wasOpen;
}

void LessonEngine::start(const QString &path)
{
    const std::string local = files::localPath(path);
    if (!files::fileExists(local)) {
        message(QString::fromUtf8(dictionary::kMsgNotFound), QString::fromUtf8(dictionary::kTitleDictError), true);
        return;
    }
    m_main->hide();
    m_tooltip = tooltipFor(path);
    // The tray menu's switches and a pause taken before, as last stored.
    m_menu->restoreSwitches();
    m_pause->restore();
    m_tray->show(m_pause->noted(m_tooltip));

    m_words = std::make_unique<LessonDictionary>(local, path); // a file gone since the check has no words
    if (m_words->empty()) {
        LessonDictionary *list = m_words.get();
        // What a line must look like, and whether the file is a table that could become a dictionary.
        QFile file(path);
        const QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(import::WordLineAdvice::kLookedAt)
                                                               : QByteArray();
        const std::string_view start(head.constData(), size_t(head.size()));
        const QString text =
            QString::fromUtf8(dictionary::kMsgNoWords) + QStringLiteral("\n\n") + import::WordLineAdvice::forFile(start);
        const bool table = import::WordLineAdvice::looksLikeTable(start);
        bool wanted = false;
        if (table) {
            // A table is offered to the import there and then.
            const bool wasOpen = m_messageOpen;
            m_messageOpen = true;
            wanted = m_dialogs.ask(text + QStringLiteral("\n\nИмпортировать эту таблицу как новый словарь?"),
                                   QString::fromUtf8(dictionary::kTitleDictError), desktop::MsgIcon::Question,
                                   desktop::MsgResult::Yes,
                                   QApplication::activeWindow() ? QApplication::activeWindow() : m_main);
            m_messageOpen = wasOpen;
        } else {
            message(text, QString::fromUtf8(dictionary::kTitleDictError), false);
        }
        if (!m_words || m_words.get() == list)
            endLesson();
        if (wanted)
            emit importWanted(path);
        return;
    }
    m_shownLines.assign(m_words->words().lineCount(), false);
    if (m_settings.isOn(settings::Key::SpacedRepetition))
        setSpaced(true);
    // The first time, the user is told where the program went.
    if (m_settings.number(settings::Key::TrayHintShown) != 1 &&
        m_tray->tell(QStringLiteral("Заучник работает в области уведомлений"),
                     QStringLiteral("Щёлкните по его значку, и появится слово. Меню значка (правая кнопка мыши) "
                                    "вернёт окно программы.")))
        (void)m_settings.setSwitch(settings::Key::TrayHintShown, true);
    // A learner who has just started a lesson is likely to ask for a word
    // soon, and not every notification area says when the pointer comes
    // onto the icon: the page gets ready now.
    emit wordExpectedIn(0);
    m_schedule->start();
}

void LessonEngine::pause(PauseLength length)
{
    if (!m_words)
        return;
    m_pause->take(length);
    m_hold->drop();
    m_schedule->announce();
}

void LessonEngine::resume()
{
    if (m_pause->resume())
        m_schedule->announce();
}

void LessonEngine::showReleasedWord()
{
    if (!m_words || m_pause->pausedAt(m_clock.now()))
        return;
    pickWord(false);
    m_schedule->restartPeriod(); // the next timed word a whole period after this one
}

void LessonEngine::showTimedWord()
{
    if (!m_words)
        return;
    // No word during a pause, nor while another program is full-screen (then one waits).
    if (!m_pause->pausedAt(m_clock.now()) && !m_hold->holdIfFullScreen()) {
        m_pause->end(); // a pause whose time has come
        pickWord(false);
    }
    // In random mode every period is drawn anew, between the bounds taken at the lesson's start.
    m_schedule->drawNextPeriod();
    if (m_hold->holding())
        emit wordExpectedIn(-1);
    else
        m_schedule->announce();
}

void LessonEngine::endIfExhausted()
{
    if (m_words && m_words->empty())
        reportExhausted();
}

void LessonEngine::reportExhausted()
{
    // Ticks and clicks still come while the box is open: no second box on the same empty list.
    if (m_messageOpen)
        return;
    LessonDictionary *list = m_words.get();
    message(QStringLiteral("Запас слов в словаре исчерпан!"), QStringLiteral("Запас слов исчерпан"), false);
    if (!m_words || m_words.get() == list)
        endLesson();
}

void LessonEngine::quitProgram()
{
    if (m_quitGuard && !m_quitGuard())
        return;
    // Ends the event loop at once, without the main window's close (nor its exit advertisement).
    m_tray->hide();
    QCoreApplication::exit(0);
}

void LessonEngine::endLesson()
{
    m_main->show();
    m_main->raise();
    m_main->activateWindow();
    m_tray->hide();
    m_schedule->stop();
    if (m_spaced) {
        m_spaced.reset();
        m_spacedLine.reset();
        emit answeringChanged(false);
    }
    m_words.reset();
    m_hold->drop();
    m_pause->forget(); // kept in the settings for the next lesson
    emit wordExpectedIn(-1);
}

void LessonEngine::showNextWord() { pickWord(true); }

void LessonEngine::tellAboutSpeech(const QString &message)
{
    m_menu->setSpeechNote(message);
    m_tray->tell(QStringLiteral("Произношение"), message);
}

void LessonEngine::pickWord(bool asked)
{
    if (!m_words)
        return;
    if (m_words->empty()) {
        reportExhausted();
        return;
    }
    const settings::DisplayOptions options = m_settings.displayOptions();
    if (m_spaced) {
        pickSpacedWord(asked, options);
        return;
    }
    present(m_words->next(options, m_random), asked, options);
}

void LessonEngine::present(Word word, bool asked, const settings::DisplayOptions &options)
{
    word.asked = asked;
    emit wordPicked(word);
    if (m_menu->speaksWords())
        emit wordToSpeak(word);
    else
        emit silenceWanted();
    m_sound.playFor(options);
}

void LessonEngine::pickSpacedWord(bool asked, const settings::DisplayOptions &options)
{
    const QDateTime now = m_clock.now();
    // The word on show does not come again at once; with "Не повторять" no
    // word shown in the lesson does.
    std::vector<bool> skip = options.noRepeat ? m_shownLines : std::vector<bool>(m_shownLines.size());
    if (m_spacedLine && *m_spacedLine < skip.size())
        skip[*m_spacedLine] = true;
    const double r = options.random ? m_random.draw() : 0;
    const auto choice = m_spaced->next(now, asked, options.random, r, &skip);
    if (!choice) { // nothing is due: the tooltip says when something will be
        updateTip();
        return;
    }
    m_spacedLine = choice->line;
    m_shownLines[choice->line] = true;
    present(m_words->at(choice->line, options, m_spaced->waiting(now)), asked, options);
    updateTip();
}

void LessonEngine::setSpaced(bool on)
{
    if (!m_words || on == bool(m_spaced))
        return;
    m_spacedLine.reset();
    if (!on) {
        m_spaced.reset();
        emit answeringChanged(false);
        updateTip();
        return;
    }
    auto spaced = std::make_unique<SpacedRepetition>(m_folders.progressPath(), *m_words, m_settings, m_clock.now());
    if (!spaced->ready()) {
        message(spaced->problem(), QStringLiteral("Заучник"), true);
        return;
    }
    m_spaced = std::move(spaced);
    emit answeringChanged(true);
    updateTip();
}

void LessonEngine::answer(bool known)
{
    if (!m_spaced || !m_spacedLine)
        return;
    const size_t line = *std::exchange(m_spacedLine, std::nullopt);
    if (!m_spaced->answer(line, known, m_clock.now())) {
        const QString problem = m_spaced->problem();
        m_spaced.reset();
        emit answeringChanged(false);
        message(problem + QStringLiteral(" Интервальное повторение выключено до конца урока."),
                QStringLiteral("Заучник"), true);
    }
    updateTip();
}

void LessonEngine::updateTip()
{
    QString tip = m_tooltip;
    if (m_spaced) {
        const QDateTime now = m_clock.now();
        const long long waiting = m_spaced->waiting(now);
        const QString next = m_spaced->nextWordText(now);
        if (waiting > 0)
            tip += QStringLiteral("\nСлов к повторению и новых: %1").arg(waiting);
        else if (!next.isEmpty())
            tip += u'\n' + next;
    }
    m_tray->setTip(m_pause->noted(tip));
}

} // namespace lesson
