// The one place that builds the program: its settings, its modules and every window, each handed what it needs, and the wiring between them.
#pragma once
#include "desktop/DesktopServices.h"
#include "desktop/PersistenceSnapshot.h"
#include "files/ModuleLoader.h"
#include "files/Random.h"
#include "help/DeveloperSite.h"
#include "settings/Settings.h"
#include "web/PageEngine.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <memory>

class QWidget;

namespace editor {
class EditorWindow;
}
namespace help {
class AdvertWindow;
class HelpOpener;
class ExitAdvert;
}
namespace lesson {
class LessonEngine;
class WordPopup;
class WordSpeaker;
class SpeechLanguageMenu;
}
namespace transfer {
class ImportFlow;
}
namespace online {
class OnlineDictionariesWindow;
}
namespace settings {
class DisplaySettingsBox;
class TimeSettingsBox;
}
namespace statistics {
class StatisticsCounter;
class StatisticsWindow;
}

namespace app {

class ExitSave;
class MainWindow;
class ProgramFolders;
class StartupRaise;

// What the program takes from outside its folders: where its modules are
// (empty: looked for by the folders) and the developer site. Tests and
// probes point these elsewhere.
struct ProgramSetup {
    QString webModule;
    QString pageProgram;
    QString chartsModule;
    QString networkModule;
    QString importModule;
    int pageIdleReleaseMs = web::PageEngine::kIdleReleaseMs;
    help::DeveloperSite site;
    // The manual's first page; empty: the one the program ships.
    QString manual;
};

class Program : public QObject {
    Q_OBJECT
public:
    // Makes every window and element of the program, in this order, and
    // wires them. Nothing is shown yet: the main window comes up once the
    // event loop runs.
    Program(const desktop::DesktopServices &services, const ProgramFolders &folders, ProgramSetup setup = {});
    // Everything goes in the reverse order of its making; windows that keep
    // their place write it as they go.
    ~Program() override;
    const desktop::PersistenceSnapshot &snapshot() const { return m_snapshot; }

    settings::Settings &settings() { return m_settings; }
    // The one generator of the program: word order, random periods, advertising pages.
    files::Random &random() { return m_random; }
    web::PageEngine &pageEngine() { return m_pages; }
    MainWindow &mainWindow() const { return *m_main; }
    online::OnlineDictionariesWindow *onlineWindow() const { return m_online.get(); }
    editor::EditorWindow *editorWindow() const { return m_editor.get(); }
    lesson::WordPopup *popupWindow() const { return m_popup.get(); }
    settings::TimeSettingsBox *timeBox() const { return m_timeBox.get(); }
    settings::DisplaySettingsBox *displayBox() const { return m_displayBox.get(); }
    lesson::LessonEngine *engine() const { return m_engine.get(); }
    lesson::WordSpeaker *speaker() const { return m_speaker.get(); }
    lesson::SpeechLanguageMenu *speechLanguageMenu() const { return m_speechLanguages.get(); }
    help::AdvertWindow *advertWindow() const { return m_advert.get(); }
    help::HelpOpener *helpOpener() const { return m_help.get(); }
    // Null until "Статистика" first opens it.
    statistics::StatisticsWindow *statisticsWindow() const { return m_statisticsWindow.get(); }

public slots:
    // "Статистика" (the tray menu, the help menu): the window, made on first use, reads the file and comes to the front.
    void showStatistics();
    // Writes now what the program keeps when it ends: the dictionary path and
    // the place of every window.
    void saveSettings();
    // Writes what the program keeps, as last taken in memory, touching no
    // window: what runs when the process ends without the windows' close
    // (the X server gone; see ExitSave).
    void saveFromMemory();
    // The close for a signal: every window hides, late events are dropped and
    // the event loop ends; no advertisement opens, since nobody is there to
    // see it. The settings are written as the windows go, as on any close.
    void closeQuietly();
    // The desktop session is ending: the settings are written at once (the
    // session may end the process any moment now), and a close that follows
    // opens no advertisement.
    void prepareForSessionEnd();

private:
    // Reads the global keys from the settings file and asks the desktop for
    // them. Takes the keys the settings give (the answers' too while spaced
    // repetition is on); each problem is told once a run.
    void takeGlobalKeys();
    void tellOfKeys(const QString &message);
    void hideOtherWindows();
    void wire();

    desktop::DesktopServices m_services;
    const ProgramFolders &m_folders;
    ProgramSetup m_setup;
    settings::Settings m_settings;
    // The dictionary path and the window places, as they change; made before
    // the windows and gone after them.
    desktop::PersistenceSnapshot m_snapshot{m_settings};
    files::Random m_random;
    files::ModuleLoader m_charts;
    files::ModuleLoader m_network;
    files::ModuleLoader m_importModule;
    web::PageEngine m_pages;
    std::unique_ptr<statistics::StatisticsCounter> m_statistics;
    // The windows: each writes its place when it goes, the main window last.
    std::unique_ptr<MainWindow> m_main;
    std::unique_ptr<online::OnlineDictionariesWindow> m_online;
    std::unique_ptr<editor::EditorWindow> m_editor;
    std::unique_ptr<transfer::ImportFlow> m_import;
    std::unique_ptr<lesson::WordPopup> m_popup;
    std::unique_ptr<settings::TimeSettingsBox> m_timeBox;
    std::unique_ptr<settings::DisplaySettingsBox> m_displayBox;
    std::unique_ptr<lesson::LessonEngine> m_engine;
    std::unique_ptr<lesson::WordSpeaker> m_speaker;
    std::unique_ptr<lesson::SpeechLanguageMenu> m_speechLanguages;
    std::unique_ptr<help::AdvertWindow> m_advert;
    std::unique_ptr<help::HelpOpener> m_help;
    QStringList m_toldKeyProblems; // told once a run
    std::unique_ptr<StartupRaise> m_startup;
    std::unique_ptr<help::ExitAdvert> m_exitAdvert;
    std::unique_ptr<statistics::StatisticsWindow> m_statisticsWindow;
    // Last, so it goes first: once the program closes, the windows write.
    std::unique_ptr<ExitSave> m_exitSave;
};

} // namespace app
