// Test doubles for the services behind platform/Services.h, and a fixture that installs them.
#include "support/Doubles.h"

#include "platform/ProgramRun.h"
#include "platform/IniFile.h"
#include "platform/NamedValues.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>

namespace testsupport {

platform::MsgResult ScriptedDialogs::message(const platform::MessageRequest &r)
{
    messages.push_back(r);
    if (duringMessage) {
        auto f = duringMessage;
        duringMessage = nullptr;
        f();
    }
    if (messageAnswers.empty()) {
        if (!okToUnscriptedMessages)
            ADD_FAILURE() << "unexpected message box: " << r.text.toStdString();
        return r.buttons == platform::MsgButtons::Ok ? platform::MsgResult::Ok : platform::MsgResult::Cancel;
    }
    auto a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

QString ScriptedDialogs::openFile(const platform::FileDialogRequest &r)
{
    fileRequests.push_back(r);
    fileRequestWasSave.push_back(false);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected open dialog: " << r.title.toStdString();
        return {};
    }
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

QString ScriptedDialogs::saveFile(const platform::FileDialogRequest &r)
{
    fileRequests.push_back(r);
    fileRequestWasSave.push_back(true);
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected save dialog: " << r.title.toStdString();
        return {};
    }
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

void GuiTest::SetUp()
{
    platform::setAppDir(QString::fromStdString(dir.path()));
    platform::setDialogs(&dialogs);
    platform::setDesktop(&desktop);
    platform::setSound(&sound);
    platform::setSpeech(&speech);
    platform::setClock(&clock);
    platform::setFullScreenCheck(&fullScreen);
    platform::NamedValues::clearAll();
    platform::ProgramRun::begin();
}

void GuiTest::TearDown()
{
    platform::ProgramRun::end();
    platform::setDialogs(nullptr);
    platform::setDesktop(nullptr);
    platform::setSound(nullptr);
    platform::setSpeech(nullptr);
    platform::setClock(nullptr);
    platform::setFullScreenCheck(nullptr);
    platform::setAppDir(QString());
}

std::string GuiTest::settingsText() const { return readAll(platform::settingsPath().toStdString()); }

void GuiTest::writeSettings(std::string_view bytes) const { writeAll(platform::settingsPath().toStdString(), bytes); }

bool waitFor(const std::function<bool()> &pred, int timeoutMs)
{
    QDeadlineTimer dl(timeoutMs);
    while (!pred()) {
        if (dl.hasExpired())
            return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
        QThread::msleep(2);
    }
    return true;
}

ModalBoxWatch::ModalBoxWatch()
{
    QObject::connect(&m_timer, &QTimer::timeout, [this] {
        if (QWidget *box = QApplication::activeModalWidget()) {
            ++boxes;
            box->close();
        }
    });
    m_timer.start(50);
}

} // namespace testsupport
