// The one place that builds the program: its settings, its modules and every window, each handed what it needs, and the wiring between them.
#include "app/Program.h"

#include "app/ExitSave.h"
#include "app/Log.h"
#include "app/MainWindow.h"
#include "app/ProgramFolders.h"
#include "app/ProgramRun.h"
#include "app/StartupRaise.h"
#include "desktop/GlobalKeyChoice.h"
#include "editor/EditorWindow.h"
#include "help/AdvertWindow.h"
#include "help/ExitAdvert.h"
#include "help/HelpOpener.h"
#include "import/PackageReaders.h"
#include "lesson/LessonEngine.h"
#include "lesson/LessonMenu.h"
#include "lesson/WordPopup.h"
#include "lesson/SpeechLanguageMenu.h"
#include "lesson/WordSpeaker.h"
#include "online/NetworkModule.h"
#include "online/OnlineDictionariesWindow.h"
#include "settings/DisplaySettingsBox.h"
#include "settings/SettingsTable.h"
#include "settings/TimeSettingsBox.h"
#include "statistics/ChartModule.h"
#include "statistics/StatisticsCounter.h"
#include "statistics/StatisticsWindow.h"
#include "transfer/ImportFlow.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTimer>

namespace app {

namespace {

QString orFound(const QString &given, const ProgramFolders &folders, const char *fileName)
{
    return given.isEmpty() ? folders.modulePath(QLatin1String(fileName)) : given;
}

} // namespace

Program::Program(const desktop::DesktopServices &services, const ProgramFolders &folders, ProgramSetup setup)
    : m_services(services), m_folders(folders), m_setup(std::move(setup)), m_settings(folders.settingsPath()),
      m_charts(orFound(m_setup.chartsModule, folders, statistics::charts::kModuleFileName)),
      m_network(orFound(m_setup.networkModule, folders, online::network::kModuleFileName)),
      m_importModule(orFound(m_setup.importModule, folders, import::kImportModuleFileName)),
      m_pages(orFound(m_setup.webModule, folders, web::kModuleFileName), m_setup.pageProgram,
              m_setup.pageIdleReleaseMs),
      m_statistics(std::make_unique<statistics::StatisticsCounter>(folders.progressPath(), folders.statisticsPath(),
                                                                     services.clock))
{
    const QString dictionaries = folders.dictionariesFolder();
    m_main = std::make_unique<MainWindow>(services.dialogs, m_settings, dictionaries);
    QWidget *owner = m_main.get();
    m_online = std::make_unique<online::OnlineDictionariesWindow>(owner, m_setup.site.dictionaryListAddress(), m_pages,
                                                                  m_network, services.dialogs, m_settings,
                                                                  dictionaries);
    m_editor = std::make_unique<editor::EditorWindow>(owner, services.dialogs, m_settings, false);
    m_import = std::make_unique<transfer::ImportFlow>(services.dialogs, m_importModule, dictionaries);
    m_popup = std::make_unique<lesson::WordPopup>(owner, m_pages, services.speech, m_settings);
    m_timeBox = std::make_unique<settings::TimeSettingsBox>(owner, m_settings);
    m_displayBox = std::make_unique<settings::DisplaySettingsBox>(owner, m_settings);
    m_engine = std::make_unique<lesson::LessonEngine>(owner, services, m_settings, folders, m_random);
    m_speaker = std::make_unique<lesson::WordSpeaker>(services.speech, m_settings, folders.progressPath());
    m_speechLanguages = std::make_unique<lesson::SpeechLanguageMenu>(
        services.speech, *m_speaker,
        [popup = m_popup.get()] { return popup->word() ? popup->word()->dictionary : QString(); }, m_popup.get());
    m_advert = std::make_unique<help::AdvertWindow>(owner, m_setup.site, services.opener, services.dialogs, m_random);
    m_help = std::make_unique<help::HelpOpener>(
        owner, m_setup.manual.isEmpty() ? folders.shippedFile(QStringLiteral("manual/index.html")) : m_setup.manual,
        services.opener, services.dialogs);
    m_startup = std::make_unique<StartupRaise>(owner);
    m_exitAdvert = std::make_unique<help::ExitAdvert>(m_setup.site, services.opener, m_random);
    wire();
    // Unsaved rows in the editor are asked about before the program ends by
    // the user's hand ("Выход", or closing the main window).
    m_main->setCloseGuard([this] { return m_editor->settleUnsaved(); });
    m_engine->setQuitGuard([this] { return m_editor->settleUnsaved(); });
    // In the order the windows write theirs.
    m_snapshot.track(m_popup.get(), settings::kWordPopupPlace);
    m_snapshot.track(m_editor.get(), settings::kEditorPlace);
    m_snapshot.track(m_online.get(), settings::kOnlineWindowPlace);
    m_snapshot.track(m_main->pathField(), settings::kDictionaryPath);
    m_snapshot.track(m_main.get(), settings::kMainWindowPlace);
    m_exitSave = std::make_unique<ExitSave>([this] { saveFromMemory(); });
    // The keys are taken once the event loop runs, so what cannot be had is
    // told over the main window; keys changed in the settings file count
    // from the next start.
    QTimer::singleShot(0, this, &Program::takeGlobalKeys);
}

Program::~Program() = default;

void Program::wire()
{
    MainWindow *main = m_main.get();
    lesson::LessonEngine *engine = m_engine.get();
    lesson::WordPopup *popup = m_popup.get();
    statistics::StatisticsCounter *counter = m_statistics.get();

    connect(main->helpAction(), &QAction::triggered, m_help.get(), &help::HelpOpener::openHelp);
    connect(main->aboutAction(), &QAction::triggered, m_advert.get(), &help::AdvertWindow::showAbout);
    connect(main->advertAction(), &QAction::triggered, m_advert.get(), &help::AdvertWindow::showWindow);
    connect(main->statisticsAction(), &QAction::triggered, this, &Program::showStatistics);
    connect(main, &MainWindow::startRequested, engine, &lesson::LessonEngine::start);
    connect(main->editorButton(), &QPushButton::clicked, m_editor.get(), &editor::EditorWindow::showEditor);
    connect(main->dictsButton(), &QPushButton::clicked, m_online.get(), &online::OnlineDictionariesWindow::showWindow);
    connect(main, &MainWindow::closing, this, &Program::hideOtherWindows);
    connect(main, &MainWindow::closed, m_exitAdvert.get(), &help::ExitAdvert::openSometimes);

    // Other programs' files: a new dictionary made of one goes into the
    // main window's field, or into the editor's table when asked for there.
    editor::EditorWindow *editorWindow = m_editor.get();
    transfer::ImportFlow *flow = m_import.get();
    connect(main, &MainWindow::importRequested, this, [main, flow](const QString &path) {
        const QString made = flow->importFile(path, main);
        if (!made.isEmpty())
            main->setDictionary(made);
    });
    connect(engine, &lesson::LessonEngine::importWanted, main, &MainWindow::importRequested);
    connect(editorWindow, &editor::EditorWindow::importRequested, this, [editorWindow, flow](const QString &path) {
        const QString made = flow->importFile(path, editorWindow);
        if (!made.isEmpty())
            editorWindow->openFile(made);
    });
    connect(editorWindow, &editor::EditorWindow::quizletImportRequested, this, [editorWindow, flow] {
        const QString made = flow->importFromQuizlet(editorWindow);
        if (!made.isEmpty())
            editorWindow->openFile(made);
    });
    const QString progress = m_folders.progressPath();
    connect(editorWindow, &editor::EditorWindow::exportRequested, this,
            [editorWindow, flow, progress](const QString &dictionary) {
                flow->exportDictionary(dictionary, progress, editorWindow);
            });

    // The pop-up's menu leads back to the main window too, so that the
    // keyboard (the menu key in the pop-up) reaches it without the tray icon.
    popup->contextMenu()->addSeparator();
    popup->contextMenu()->addAction(engine->lessonMenu()->showProgramAction());
    connect(engine, &lesson::LessonEngine::wordPicked, popup, &lesson::WordPopup::showWord);
    connect(engine, &lesson::LessonEngine::answeringChanged, popup, &lesson::WordPopup::setAnswering);
    connect(popup, &lesson::WordPopup::answered, engine, &lesson::LessonEngine::answer);
    connect(engine, &lesson::LessonEngine::wordExpectedIn, popup, &lesson::WordPopup::expectWordIn);
    connect(popup, &lesson::WordPopup::nextWordRequested, engine, &lesson::LessonEngine::showNextWord);
    connect(popup, &lesson::WordPopup::closed, engine, &lesson::LessonEngine::endIfExhausted);
    connect(engine, &lesson::LessonEngine::wordToSpeak, m_speaker.get(), &lesson::WordSpeaker::say);
    connect(popup, &lesson::WordPopup::sayRequested, m_speaker.get(), &lesson::WordSpeaker::say);
    // What was being said ends with its word: at the next one, or when the window is put away.
    connect(engine, &lesson::LessonEngine::silenceWanted, m_speaker.get(), &lesson::WordSpeaker::stop);
    connect(popup, &lesson::WordPopup::closed, m_speaker.get(), &lesson::WordSpeaker::stop);
    connect(m_speaker.get(), &lesson::WordSpeaker::problem, engine, &lesson::LessonEngine::tellAboutSpeech);
    // The language the dictionary on show is said in, after "Произнести";
    // the word is said again in the voice chosen.
    const QList<QAction *> items = popup->contextMenu()->actions();
    const qsizetype say = items.indexOf(popup->sayAction());
    popup->contextMenu()->insertMenu(say + 1 < items.size() ? items[say + 1] : nullptr, m_speechLanguages->menu());
    connect(m_speechLanguages.get(), &lesson::SpeechLanguageMenu::chosen, popup, [popup, this] {
        if (const lesson::Word *word = popup->word())
            m_speaker->say(*word);
    });
    // A word is counted once it is on screen.
    connect(engine, &lesson::LessonEngine::wordPicked, counter,
            [counter](const lesson::Word &word) { counter->countShown(word.dictionary); });
    connect(popup, &lesson::WordPopup::translationRevealed, counter, &statistics::StatisticsCounter::countRevealed);
    connect(engine, &lesson::LessonEngine::statisticsRequested, this, &Program::showStatistics);
    connect(counter, &statistics::StatisticsCounter::counted, this, [this] {
        if (m_statisticsWindow && m_statisticsWindow->isVisible())
            m_statisticsWindow->refresh();
    });

    // The global keys act during a lesson only: the word key as a click on
    // the tray icon, the others on the pop-up while it shows a word.
    desktop::GlobalKeys *keys = &m_services.globalKeys;
    connectWhileRunning(keys, &desktop::GlobalKeys::wordRequested, engine, [engine] { engine->showNextWord(); });
    connectWhileRunning(keys, &desktop::GlobalKeys::revealRequested, popup, [engine, popup] {
        if (engine->inLesson())
            popup->revealTranslation();
    });
    connectWhileRunning(keys, &desktop::GlobalKeys::closeRequested, popup, [engine, popup] {
        if (engine->inLesson())
            popup->dismiss();
    });
    connectWhileRunning(keys, &desktop::GlobalKeys::answerRequested, popup, [engine, popup](bool known) {
        if (engine->inLesson())
            popup->answer(known);
    });
    connect(keys, &desktop::GlobalKeys::problemFound, this, &Program::tellOfKeys);
    // The answers' keys are taken and given back with the mode.
    connect(engine->lessonMenu(), &lesson::LessonMenu::spacedSwitched, this, &Program::takeGlobalKeys);

    // Without the web module no word or page can be seen: the user hears of it once.
    connect(&m_pages, &web::PageEngine::unavailable, this, [this](const QString &reason) {
        m_services.dialogs.tell(QStringLiteral("Не удалось загрузить модуль показа страниц, слова и страницы не будут "
                                               "видны.\n") +
                                    reason,
                                QStringLiteral("Заучник"), desktop::MsgIcon::Error);
    });
}

void Program::takeGlobalKeys()
{
    const desktop::GlobalKeyChoice choice = desktop::GlobalKeyChoice::read(m_settings);
    for (const QString &problem : choice.problems)
        if (!m_toldKeyProblems.contains(problem)) {
            m_toldKeyProblems << problem;
            tellOfKeys(problem);
        }
    m_services.globalKeys.bind(choice.keys);
}

void Program::tellOfKeys(const QString &message)
{
    qCWarning(lcApp).noquote() << message;
    m_services.dialogs.tell(message, QStringLiteral("Глобальные клавиши"), desktop::MsgIcon::Warning);
}

void Program::showStatistics()
{
    // Made when first asked for: most runs never open it, and the start-up need not wait for it.
    const bool first = !m_statisticsWindow;
    if (first)
        m_statisticsWindow =
            std::make_unique<statistics::StatisticsWindow>(m_main.get(), m_statistics.get(), m_charts, m_settings);
    m_statisticsWindow->showWindow();
    if (first) // a window never opened keeps no place
        m_snapshot.track(m_statisticsWindow.get(), settings::kStatisticsPlace);
}

void Program::saveSettings()
{
    // The order the windows write in as they go.
    m_popup->savePlace();
    m_editor->savePlace();
    m_online->savePlace();
    m_main->savePlace();
    if (m_statisticsWindow)
        m_statisticsWindow->savePlace();
}

void Program::saveFromMemory()
{
    qCWarning(lcApp) << "the program ends without closing its windows; the dictionary path and the window places are "
                        "written as last known";
    m_snapshot.write();
}

void Program::hideOtherWindows()
{
    // Every child window hides itself and fires nothing further.
    for (QWidget *w : {static_cast<QWidget *>(m_online.get()), static_cast<QWidget *>(m_editor.get()),
                       static_cast<QWidget *>(m_popup.get()), static_cast<QWidget *>(m_advert.get()),
                       static_cast<QWidget *>(m_statisticsWindow.get())})
        if (w)
            w->hide();
}

void Program::closeQuietly()
{
    m_main->closeWithoutAdvert();
    hideOtherWindows();
    ProgramRun::end();
    // Leaves every event loop, a modal box's too, without closing the
    // windows one by one (that is the user's close, with its advertisement).
    QCoreApplication::exit(0);
}

void Program::prepareForSessionEnd()
{
    m_main->closeWithoutAdvert();
    saveSettings();
}

} // namespace app
