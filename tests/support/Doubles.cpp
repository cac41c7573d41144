// Test doubles for the desktop's services, and a fixture that hands them, the folders and the settings to what a test builds.
#include "support/Doubles.h"

#include "app/ProgramRun.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QThread>
#include <QWidget>
#include <utility>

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
    if (duringFileDialog) {
        auto f = std::exchange(duringFileDialog, nullptr); // not again for a dialog opened meanwhile
        f();
        duringFileDialog = f;
    }
    if (fileAnswers.empty()) {
        ADD_FAILURE() << "unexpected save dialog: " << r.title.toStdString();
        return {};
    }
    QString a = fileAnswers.front();
    fileAnswers.pop_front();
    return a;
}

std::optional<desktop::ImportAnswer> ScriptedDialogs::chooseImport(const desktop::ImportRequest &r)
{
    importRequests.push_back(r);
    if (duringImport)
        duringImport(r);
    if (importAnswers.empty()) {
        ADD_FAILURE() << "unexpected import window: " << r.fileName.toStdString();
        return std::nullopt;
    }
    auto a = importAnswers.front();
    importAnswers.pop_front();
    return a;
}

std::optional<desktop::QuizletAnswer> ScriptedDialogs::pasteQuizlet(QWidget *)
{
    if (quizletAnswers.empty()) {
        ADD_FAILURE() << "unexpected Quizlet window";
        return std::nullopt;
    }
    auto a = quizletAnswers.front();
    quizletAnswers.pop_front();
    return a;
}

void GuiTest::SetUp() { app::ProgramRun::begin(); }

void GuiTest::TearDown() { app::ProgramRun::end(); }

desktop::DesktopServices GuiTest::services() { return {dialogs, opener, sound, speech, fullScreen, clock, globalKeys}; }

app::ProgramSetup GuiTest::setup()
{
    app::ProgramSetup s;
    s.webModule = QStringLiteral(ZAUCH_WEB_MODULE);
    s.chartsModule = QStringLiteral(ZAUCH_CHARTS_MODULE);
    s.networkModule = QStringLiteral(ZAUCH_NETWORK_MODULE);
    s.importModule = QStringLiteral(ZAUCH_IMPORT_MODULE);
    s.manual = QStringLiteral(ZAUCH_SOURCE_MANUAL "/index.html");
    return s;
}

std::string GuiTest::settingsText() const { return readAll(folders.settingsPath().toStdString()); }

void GuiTest::writeSettings(std::string_view bytes) const { writeAll(folders.settingsPath().toStdString(), bytes); }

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
