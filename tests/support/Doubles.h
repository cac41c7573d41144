// Test doubles for the services behind platform/Services.h, and a fixture that installs them.
#pragma once
#include "platform/Services.h"
#include "support/TempDir.h"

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
class ScriptedDialogs : public platform::Dialogs {
public:
    std::deque<platform::MsgResult> messageAnswers;
    std::deque<QString> fileAnswers; // "" means cancelled
    std::vector<platform::MessageRequest> messages;
    std::vector<platform::FileDialogRequest> fileRequests;
    std::vector<bool> fileRequestWasSave;
    // Called while a message is "open", for tests of re-entrancy.
    std::function<void()> duringMessage;
    // When true, an unscripted message box is answered with OK without failing.
    bool okToUnscriptedMessages = true;

    platform::MsgResult message(const platform::MessageRequest &r) override;
    QString openFile(const platform::FileDialogRequest &r) override;
    QString saveFile(const platform::FileDialogRequest &r) override;
};

class RecordingDesktop : public platform::Desktop {
public:
    std::vector<QString> opened;
    bool result = true;
    bool open(const QString &target) override
    {
        opened.push_back(target);
        return result;
    }
};

class RecordingSound : public platform::Sound {
public:
    std::vector<QString> played;
    void play(const QString &path) override { played.push_back(path); }
};

class RecordingSpeech : public platform::Speech {
public:
    QString reason; // what unavailableReason() answers; empty: there is an engine
    std::vector<std::pair<QString, QLocale>> said;
    QString unavailableReason() override { return reason; }
    void say(const QString &text, const QLocale &locale) override { said.emplace_back(text, locale); }
};

// A clock that stands still until the test moves it.
class SetClock : public platform::Clock {
public:
    QDateTime time = QDateTime::currentDateTime();
    QDateTime now() override { return time; }
};

class ScriptedFullScreen : public platform::FullScreenCheck {
public:
    bool fullScreen = false;
    int asked = 0;
    bool otherProgramFullScreen() override
    {
        ++asked;
        return fullScreen;
    }
};

// Every GUI test runs with its own folder as the executable's folder (so its
// own "Настройки.ini"), with the doubles installed and the program running.
class GuiTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    std::string settingsText() const;
    void writeSettings(std::string_view cp1251Bytes) const;

    TempDir dir;
    ScriptedDialogs dialogs;
    RecordingDesktop desktop;
    RecordingSound sound;
    RecordingSpeech speech;
    SetClock clock;
    ScriptedFullScreen fullScreen;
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
