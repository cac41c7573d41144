// Test doubles for the services behind desktop/Services.h, and a fixture that installs them.
#include "support/Doubles.h"

#include "app/ProgramRun.h"
#include "app/ProgramFolders.h"
#include "files/IniFile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>

namespace testsupport {

desktop::MsgResult ScriptedDialogs::message(const desktop::MessageRequest &r)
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
        return r.buttons == desktop::MsgButtons::Ok ? desktop::MsgResult::Ok : desktop::MsgResult::Cancel;
    }
    auto a = messageAnswers.front();
    messageAnswers.pop_front();
    return a;
}

QString ScriptedDialogs::openFile(const desktop::FileDialogRequest &r)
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

QString ScriptedDialogs::saveFile(const desktop::FileDialogRequest &r)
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
    app::setAppDir(QString::fromStdString(dir.path()));
    desktop::setDialogs(&dialogs);
    desktop::setDesktop(&desktop);
    desktop::setSound(&sound);
    desktop::setSpeech(&speech);
    desktop::setClock(&clock);
    desktop::setFullScreenCheck(&fullScreen);
    app::ProgramRun::begin();
}

void GuiTest::TearDown()
{
    app::ProgramRun::end();
    desktop::setDialogs(nullptr);
    desktop::setDesktop(nullptr);
    desktop::setSound(nullptr);
    desktop::setSpeech(nullptr);
    desktop::setClock(nullptr);
    desktop::setFullScreenCheck(nullptr);
    app::setAppDir(QString());
}

std::string GuiTest::settingsText() const { return readAll(app::settingsPath().toStdString()); }

void GuiTest::writeSettings(std::string_view bytes) const { writeAll(app::settingsPath().toStdString(), bytes); }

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
