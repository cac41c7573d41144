// Test doubles for the desktop's services, and a fixture that hands them, the folders and the settings to what a test builds.
#pragma once
#include "app/Program.h"
#include "app/ProgramFolders.h"
#include "desktop/DesktopServices.h"
#include "files/ModuleLoader.h"
#include "files/Random.h"
#include "settings/Settings.h"
#include "support/TempDir.h"
#include "web/PageEngine.h"

#include <QString>
#include <QTimer>
#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace testsupport {

// Answers message boxes and file dialogs from a script and records what was
// asked. It never blocks: a question with no scripted answer fails the test
// and is answered with Cancel (or an empty path).
class ScriptedDialogs : public desktop::Dialogs {
public:
    std::deque<desktop::MsgResult> messageAnswers;
    std::deque<QString> fileAnswers; // "" means cancelled
    std::vector<desktop::MessageRequest> messages;
    std::vector<desktop::FileDialogRequest> fileRequests;
    std::vector<bool> fileRequestWasSave;
    // Called while a message is "open", for tests of re-entrancy.
    std::function<void()> duringMessage;
    // Called while a file dialog is "open" (each one), before it is answered.
    std::function<void()> duringFileDialog;
    // When true, an unscripted message box is answered with OK without failing.
    bool okToUnscriptedMessages = true;

    desktop::MsgResult message(const desktop::MessageRequest &r) override;
    QString openFile(const desktop::FileDialogRequest &r) override;
    QString saveFile(const desktop::FileDialogRequest &r) override;

    // The import's window: each answer in turn (nothing: cancelled), and
    // what it was shown. `duringImport` plays the user in the window: it
    // may call the request's reread.
    std::deque<std::optional<desktop::ImportAnswer>> importAnswers;
    std::vector<desktop::ImportRequest> importRequests;
    std::function<void(const desktop::ImportRequest &)> duringImport;
    std::deque<std::optional<desktop::QuizletAnswer>> quizletAnswers;
    std::optional<desktop::ImportAnswer> chooseImport(const desktop::ImportRequest &r) override;
    std::optional<desktop::QuizletAnswer> pasteQuizlet(QWidget *owner) override;
};

class RecordingOpener : public desktop::Opener {
public:
    std::vector<QString> opened;
    bool result = true;
    bool browser = true;
    bool open(const QString &target) override
    {
        opened.push_back(target);
        return result;
    }
    bool hasBrowser() override { return browser; }
};

class RecordingSound : public desktop::Sound {
public:
    std::vector<QString> played;
    void play(const QString &path) override { played.push_back(path); }
};

class RecordingSpeech : public desktop::Speech {
public:
    QString reason;         // what unavailableReason() answers; empty: there is an engine
    QList<QLocale> voices;  // what languages() answers
    std::vector<std::pair<QString, QLocale>> said; // every text asked for, in order
    std::vector<QList<desktop::SpokenText>> requests;
    int stops = 0, prepared = 0;
    QString unavailableReason() override { return reason; }
    void prepare() override { ++prepared; }
    QList<QLocale> languages() const override { return voices; }
    void say(const QList<desktop::SpokenText> &texts) override
    {
        requests.push_back(texts);
        for (const desktop::SpokenText &t : texts)
            said.emplace_back(t.text, t.locale);
    }
    void stop() override { ++stops; }
};

// A clock that stands still until the test moves it.
class SetClock : public files::Clock {
public:
    QDateTime time = QDateTime::currentDateTime();
    QDateTime now() override { return time; }
};

class ScriptedFullScreen : public desktop::FullScreenCheck {
public:
    bool fullScreen = false;
    int asked = 0;
    bool otherProgramFullScreen() override
    {
        ++asked;
        return fullScreen;
    }
};

// Records the keys asked for; a test presses one by emitting its signal.
class RecordingGlobalKeys : public desktop::GlobalKeys {
public:
    std::vector<QList<desktop::GlobalKey>> bound;
    void bind(const QList<desktop::GlobalKey> &keys) override { bound.push_back(keys); }
};

// Every GUI test runs with its own folder as the executable's folder (so its
// own "Настройки.ini"), with the doubles for services and the program running.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string settingsText() const;
    void writeSettings(std::string_view cp1251Bytes) const;
    // The doubles, as the program's services.
    desktop::DesktopServices services();
    // The modules as the build made them, and the developer site.
    static app::ProgramSetup setup();

    TempDir dir;
    ScriptedDialogs dialogs;
    RecordingOpener opener;
    RecordingSound sound;
    RecordingSpeech speech;
    SetClock clock;
    ScriptedFullScreen fullScreen;
    RecordingGlobalKeys globalKeys;
    files::Random random;
    app::ProgramFolders folders{QString::fromStdString(dir.path())};
    settings::Settings settingsFile{folders.settingsPath()};
    web::PageEngine pages{setup().webModule};
    // The module the "Словари" window fetches its list with.
    files::ModuleLoader network{setup().networkModule};
    files::ModuleLoader packages{setup().importModule};
};

// Processes events until pred() or the timeout (ms); returns pred().
bool waitFor(const std::function<bool()> &pred, int timeoutMs = 5000);

// Counts and closes every modal box that opens while it lives, such as one a
// web page opened, which would otherwise hold the test up.
class ModalBoxWatch {
public:
    ModalBoxWatch();
    int boxes = 0;

private:
    QTimer m_timer;
};

} // namespace testsupport
