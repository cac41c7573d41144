// The program's side of the page process: starts it, takes its window in, sends it documents and ends it.
#include "web/PageProcess.h"

#include "web/EngineSwitches.h"
#include "web/OfferedDownload.h"
#include "web/PageChannel.h"

#include <QAccessible>
#include <QLayout>
#include <QPointer>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTimer>
#include <QWidget>
#include <QWindow>

namespace web {

using channel::Kind;
using channel::message;

namespace {

// How long an ending process may take before it is killed.
constexpr int kEndGraceMs = 5000;

} // namespace

PageProcess::PageProcess(QWidget *host, QString program, web::ViewOptions options)
    : QObject(host), m_host(host), m_program(std::move(program)), m_options(std::move(options))
{}

PageProcess::~PageProcess()
{
    if (m_process) {
        m_process->disconnect(this);
        m_process->closeWriteChannel();
        if (!m_process->waitForFinished(1000))
            m_process->kill();
        m_process->waitForFinished(1000);
    }
}

bool PageProcess::running() const { return m_process != nullptr; }

qint64 PageProcess::pid() const { return m_process ? m_process->processId() : 0; }

void PageProcess::start()
{
    if (m_process && !m_ending)
        return;
    if (m_process)
        letGo(); // still ending: it goes its way, and a new one takes over
    m_process = new QProcess(this);
    m_process->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &PageProcess::readOutput);
    connect(m_process, &QProcess::finished, this, &PageProcess::finished);
    connect(m_process, &QProcess::errorOccurred, this, [this](QProcess::ProcessError e) {
        if (e == QProcess::FailedToStart)
            finished();
    });
    m_reader = channel::Reader();
    m_ending = false;
    QStringList args;
    if (m_options.remote)
        args << QStringLiteral("--remote");
    if (m_options.ownProfile)
        args << QStringLiteral("--own-profile");
    if (m_options.onContextMenu)
        args << QStringLiteral("--own-menu");
    if (m_options.onOwnerKey) {
        QStringList keys;
        for (QKeyCombination k : m_options.ownerKeys)
            keys << QString::number(k.toCombined());
        args << QStringLiteral("--owner-keys=") + keys.join(u',');
    }
    args << QStringLiteral("--memory-limit=%1").arg(m_options.rendererMemoryLimit);
    // With a screen reader listening, the page's text is there for it too.
    if (QAccessible::isActive() && !qEnvironmentVariableIsSet(EngineSwitches::kAccessibilityVariable)) {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QLatin1String(EngineSwitches::kAccessibilityVariable), QStringLiteral("1"));
        m_process->setProcessEnvironment(env);
    }
    m_process->start(m_program, args);
}

void PageProcess::end()
{
    if (!m_process)
        return;
    m_ending = true;
    m_process->closeWriteChannel();
    QPointer<QProcess> process = m_process;
    QTimer::singleShot(kEndGraceMs, this, [process] {
        if (process && process->state() != QProcess::NotRunning)
            process->kill();
    });
}

void PageProcess::setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &folder)
{
    start();
    m_documentUrl = QUrl();
    m_process->write(message(Kind::Document, bytes, charset, folder));
}

void PageProcess::evaluate(const QString &script, std::function<void(const QVariant &)> done)
{
    if (!m_process) {
        done(QVariant());
        return;
    }
    const quint64 request = m_nextRequest++;
    m_requests.insert(request, std::move(done));
    m_process->write(message(Kind::Evaluate, request, script));
}

void PageProcess::triggerAction(int webAction)
{
    if (m_process)
        m_process->write(message(Kind::Command, qint32(webAction), QUrl()));
}

void PageProcess::saveLink(const QUrl &link)
{
    if (m_process)
        m_process->write(message(Kind::Command, qint32(-1), link));
}

void PageProcess::offered(quint32 id, const QString &suggestedName, const QString &folder)
{
    OfferedDownload d(id, suggestedName, folder);
    // Asked while the process ends: nobody is left to take it.
    if (m_options.onDownload && !m_ending)
        m_options.onDownload(d);
    if (!m_process)
        return; // it ended meanwhile, and the download with it
    if (d.answer().isEmpty())
        d.cancel();
    if (auto onEnd = d.takeOnEnd())
        m_downloadEnds.insert(id, std::move(onEnd));
    m_process->write(d.answer());
}

void PageProcess::readOutput()
{
    if (!m_process)
        return;
    m_reader.append(m_process->readAllStandardOutput());
    QByteArray body;
    while (m_reader.next(body))
        handle(body);
    if (m_reader.broken())
        m_process->kill(); // not our page program
}

void PageProcess::handle(const QByteArray &body)
{
    QDataStream in(body);
    switch (channel::openMessage(in)) {
    case Kind::Window: {
        quint64 id = 0;
        in >> id;
        if (m_container || !id)
            break;
        // The page's window goes into the host, which it fills.
        QWindow *page = QWindow::fromWinId(WId(id));
        if (!page)
            break;
        m_container = QWidget::createWindowContainer(page, m_host);
        m_container->setFocusPolicy(Qt::StrongFocus);
        if (m_host->layout())
            m_host->layout()->addWidget(m_container);
        m_container->show();
        emit windowReady(m_container);
        break;
    }
    case Kind::Accepted: in >> m_documentUrl; break;
    case Kind::Loaded: {
        bool ok = false;
        in >> ok;
        emit loaded(ok);
        break;
    }
    case Kind::DownloadOffered: {
        quint32 id = 0;
        QString name, folder;
        in >> id >> name >> folder;
        // Asked after this reading is over: the program may ask the user
        // meanwhile, and the process's further messages (another offer, a
        // script's value) must still be read while it does.
        QMetaObject::invokeMethod(
            this,
            [this, from = QPointer<QProcess>(m_process), id, name, folder] {
                if (from && from == m_process)
                    offered(id, name, folder);
            },
            Qt::QueuedConnection);
        break;
    }
    case Kind::DownloadEnded: {
        quint32 id = 0;
        quint8 how = 0;
        qint32 errorNumber = 0;
        QString words;
        in >> id >> how >> errorNumber >> words;
        // The first end counts; the engine may take a download up again,
        // and then offers it anew.
        if (auto onEnd = m_downloadEnds.take(id))
            onEnd(web::Download::End(how), {errorNumber, words});
        break;
    }
    case Kind::ContextMenu: {
        QPoint at; // in the page's window, which fills the container
        in >> at;
        if (m_options.onContextMenu && m_container)
            m_options.onContextMenu(m_container->mapToGlobal(at));
        break;
    }
    case Kind::OwnerKey: {
        qint32 key = 0;
        in >> key;
        if (m_options.onOwnerKey)
            m_options.onOwnerKey(QKeyCombination::fromCombined(key));
        break;
    }
    case Kind::Result: {
        quint64 request = 0;
        QVariant value;
        in >> request >> value;
        if (auto done = m_requests.take(request))
            done(value);
        break;
    }
    default: break;
    }
}

void PageProcess::letGo()
{
    QProcess *old = std::exchange(m_process, nullptr);
    old->disconnect(this);
    if (old->state() == QProcess::NotRunning)
        old->deleteLater();
    else
        connect(old, &QProcess::finished, old, &QObject::deleteLater);
    // Its window goes with it.
    delete m_container;
    m_documentUrl = QUrl();
    const auto waiting = std::exchange(m_requests, {});
    for (const auto &done : waiting)
        done(QVariant());
    // Downloads still running end with the process.
    const auto downloads = std::exchange(m_downloadEnds, {});
    for (const auto &onEnd : downloads)
        onEnd(web::Download::End::Interrupted, {0, QStringLiteral("показ страниц прервался")});
}

void PageProcess::finished()
{
    if (!m_process)
        return;
    const bool started = m_process->error() != QProcess::FailedToStart;
    letGo();
    if (!started)
        emit failed();
    else
        emit ended(!m_ending);
}

} // namespace web
