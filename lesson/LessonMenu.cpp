// The tray menu of a lesson: its commands, its two switches kept in the settings, and the pause's submenu.
#include "lesson/LessonMenu.h"

#include "app/ProgramRun.h"
#include "desktop/Speech.h"
#include "settings/Settings.h"

#include <QAction>
#include <QMenu>
#include <QWidget>

namespace lesson {

LessonMenu::LessonMenu(QWidget *owner, settings::Settings &programSettings, desktop::Speech &speech, QObject *parent)
    : QObject(parent), m_settings(programSettings), m_speech(speech), m_menu(new QMenu(owner))
{
    m_newWord = m_menu->addAction(QStringLiteral("Показать новое слово"));
    m_menu->setDefaultAction(m_newWord); // drawn bold
    m_menu->addSeparator();
    m_showProgram = m_menu->addAction(QStringLiteral("Показать программу"));
    // The program's own additions stand between the two first items and
    // "Выход", which stays last, each group between separators.
    m_menu->addSeparator();
    m_speak = m_menu->addAction(QStringLiteral("Произносить слова"));
    m_speak->setCheckable(true);
    m_speakBoth = m_menu->addAction(QStringLiteral("Произносить и перевод"));
    m_speakBoth->setCheckable(true);
    m_quiet = m_menu->addAction(QStringLiteral("Не мешать в полноэкранном режиме"));
    m_quiet->setCheckable(true);
    m_quiet->setChecked(true);
    m_pauseMenu = m_menu->addMenu(QStringLiteral("Пауза"));
    QAction *quarterHour = m_pauseMenu->addAction(QStringLiteral("на 15 минут"));
    QAction *hour = m_pauseMenu->addAction(QStringLiteral("на час"));
    QAction *tomorrow = m_pauseMenu->addAction(QStringLiteral("до завтра"));
    m_pauseMenu->addSeparator();
    m_resume = m_pauseMenu->addAction(QStringLiteral("Продолжить"));
    m_resume->setEnabled(false);
    m_statistics = m_menu->addAction(QStringLiteral("Статистика"));
    m_spaced = m_menu->addAction(QStringLiteral("Интервальное повторение"));
    m_spaced->setCheckable(true);
    m_spaced->setToolTip(QStringLiteral("Слова приходят, когда пора их повторить; кнопки «Знаю» и «Не знаю» "
                                        "в окне слова"));
    m_menu->addSeparator();
    m_exit = m_menu->addAction(QStringLiteral("Выход"));
    // A disabled "Произносить слова" says why in its tooltip.
    m_menu->setToolTipsVisible(true);

    // The menu can still be clicked while the program closes. A switch that
    // cannot be stored still switches: the file keeps its old value, and a
    // menu click is no moment for a message box.
    using app::connectWhileRunning;
    connectWhileRunning(m_menu, &QMenu::aboutToShow, this, [this] { updateSpeakItem(); });
    // One of the two at most: the word, or the word and its translation.
    // (Check boxes, as the other switches, rather than a group's radio marks.)
    connectWhileRunning(m_speak, &QAction::triggered, this, [this](bool on) {
        if (on)
            m_speakBoth->setChecked(false);
        storeSpeaking();
    });
    connectWhileRunning(m_speakBoth, &QAction::triggered, this, [this](bool on) {
        if (on)
            m_speak->setChecked(false);
        storeSpeaking();
    });
    connectWhileRunning(m_spaced, &QAction::triggered, this, [this](bool on) {
        (void)m_settings.setSwitch(settings::Key::SpacedRepetition, on);
        emit spacedSwitched(on);
    });
    connectWhileRunning(m_quiet, &QAction::triggered, this, [this](bool on) {
        (void)m_settings.setSwitch(settings::Key::QuietFullScreen, on);
        emit quietSwitched(on);
    });
    connectWhileRunning(quarterHour, &QAction::triggered, this, [this] { emit pauseChosen(PauseLength::QuarterHour); });
    connectWhileRunning(hour, &QAction::triggered, this, [this] { emit pauseChosen(PauseLength::Hour); });
    connectWhileRunning(tomorrow, &QAction::triggered, this, [this] { emit pauseChosen(PauseLength::UntilTomorrow); });
}

LessonMenu::~LessonMenu() { delete m_menu; }

bool LessonMenu::speaksWords() const
{
    return (m_speak->isChecked() || m_speakBoth->isChecked()) && m_speak->isEnabled();
}

void LessonMenu::storeSpeaking()
{
    const bool both = m_speakBoth->isChecked();
    (void)m_settings.setSwitch(settings::Key::Speak, m_speak->isChecked() || both);
    if (m_settings.isOn(settings::Key::SpeakTranslation) != both)
        (void)m_settings.setSwitch(settings::Key::SpeakTranslation, both);
    if (speaksWords())
        m_speech.prepare(); // so that the first word is not kept waiting for the synthesizer
}

void LessonMenu::setSpeechNote(const QString &note)
{
    m_speechNote = note;
    updateSpeakItem();
}

void LessonMenu::restoreSwitches()
{
    const bool speak = m_settings.isOn(settings::Key::Speak);
    const bool both = speak && m_settings.isOn(settings::Key::SpeakTranslation);
    m_speak->setChecked(speak && !both);
    m_speakBoth->setChecked(both);
    if (speak && m_speech.unavailableReason().isEmpty())
        m_speech.prepare();
    m_quiet->setChecked(m_settings.isOn(settings::Key::QuietFullScreen));
    m_spaced->setChecked(m_settings.isOn(settings::Key::SpacedRepetition));
}

void LessonMenu::setPaused(bool on) { m_resume->setEnabled(on); }

void LessonMenu::updateSpeakItem()
{
    const QString why = m_speech.unavailableReason();
    for (QAction *item : {m_speak, m_speakBoth}) {
        item->setEnabled(why.isEmpty());
        item->setToolTip(why.isEmpty() ? m_speechNote : why);
    }
}

} // namespace lesson
