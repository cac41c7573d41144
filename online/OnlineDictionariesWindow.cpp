// The online dictionaries window: fetches the developer site's list of dictionaries and shows it.
#include "online/OnlineDictionariesWindow.h"

#include "app/ProgramRun.h"
#include "desktop/Dialogs.h"
#include "desktop/Fonts.h"
#include "desktop/Persistence.h"
#include "desktop/ProgramIcon.h"
#include "files/DownloadLanding.h"
#include "files/FailureText.h"
#include "files/LocalPath.h"
#include "online/DictList.h"
#include "online/ListDownload.h"
#include "settings/SettingsTable.h"
#include "web/HtmlView.h"

#include <QFile>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <memory>

namespace online {

namespace {

const QString kTitle = QStringLiteral("Словари");

// The window's outer size is 430 x 250; the client area is what the frame leaves.
constexpr int kClientWidth = 424;
constexpr int kClientHeight = 225;
const QRect kViewRect(0, 50, 424, 175);

} // namespace

OnlineDictionariesWindow::OnlineDictionariesWindow(QWidget *owner, QString pageAddress, web::PageEngine &pages,
                                                   files::ModuleLoader &network, desktop::Dialogs &dialogs,
                                                   const settings::Settings &programSettings, QString downloadFolder)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint),
      m_pageAddress(std::move(pageAddress)), m_pages(pages), m_dialogs(dialogs), m_settings(programSettings),
      m_downloadFolder(std::move(downloadFolder))
{
    setWindowTitle(kTitle);
    setWindowIcon(desktop::programIcon());
    setFont(desktop::msSansSerif(8));
    setFixedSize(kClientWidth, kClientHeight);
    move(35, 105);
    hide();

    m_explanation =
        new QLabel(QStringLiteral("Здесь можно посмотреть, какие словари есть на сайте, и скачать их."), this);
    m_explanation->setGeometry(5, 5, 415, 15);
    m_checkButton = new QPushButton(QStringLiteral("Проверить"), this);
    m_checkButton->setGeometry(5, 25, 75, 20);
    m_checkButton->setAutoDefault(true); // Enter on it checks, as Space does
    m_checkButton->setToolTip(QStringLiteral("Загрузить с сайта список словарей"));
    m_status = new QLabel(this);
    // Two lines' room beside the button, above the page: a long reason wraps whole.
    m_status->setGeometry(85, 20, 335, 30);
    m_status->setWordWrap(true);
    m_fetcher = new ListDownload(network, this);

    connect(m_checkButton, &QPushButton::clicked, this, &OnlineDictionariesWindow::fetchList);
    // A reply may come while the program closes: it is dropped then.
    app::connectWhileRunning(m_fetcher, &ListDownload::pageFetched, this,
                             [this](const QByteArray &body, const QByteArray &charset, const QUrl &address) {
                                 showPage(body, charset, address);
                             });
    app::connectWhileRunning(m_fetcher, &ListDownload::tooLarge, this, [this] {
        m_status->clear();
        tellTooLarge();
    });
    app::connectWhileRunning(m_fetcher, &ListDownload::failed, this, [this](const QString &reason) {
        m_status->setText(QStringLiteral("Не удалось загрузить список: %1.").arg(reason));
    });

    desktop::loadPersistence(this, m_settings, settings::kOnlineWindowPlace);
}

void OnlineDictionariesWindow::savePlace() { desktop::savePersistence(this, m_settings, settings::kOnlineWindowPlace); }

OnlineDictionariesWindow::~OnlineDictionariesWindow()
{
    savePlace();
    // Downloads still running end with the program, quietly.
    m_ending = true;
    delete m_html;
    m_html = nullptr;
}

QWidget *OnlineDictionariesWindow::webView() const { return m_html ? m_html->view() : nullptr; }

web::HtmlView *OnlineDictionariesWindow::ensurePageView()
{
    if (m_html)
        return m_html;
    // A profile of the window's own, kept in memory only: what the view
    // downloads is this window's business, and nothing of it stays on disk.
    // Links that ask for a new window open in the view itself. Its pages are
    // shown by a process of their own, let go a while after the window was
    // closed: the window is opened now and then, the program runs all day.
    web::ViewOptions options;
    options.remote = true;
    options.ownProfile = true;
    options.ownProcess = true;
    options.onDownload = [this](web::Download &d) { saveDownload(d); };
    m_html = new web::HtmlView(this, m_pages, options);
    m_html->setGeometry(kViewRect);
    m_html->ensureView();
    m_html->show();
    return m_html;
}

void OnlineDictionariesWindow::showWindow()
{
    ensurePageView();
    show();
    raise();
    activateWindow();
}

void OnlineDictionariesWindow::fetchList()
{
    if (m_fetcher->start(QUrl(pageAddress())))
        m_status->setText(QStringLiteral("Загрузка списка словарей…"));
}

void OnlineDictionariesWindow::showPage(const QByteArray &body, const QByteArray &charset, const QUrl &address)
{
    m_refusing = false;
    m_status->clear();
    ensurePageView()->setDocument(body, charset, address.toString());
}

void OnlineDictionariesWindow::tellTooLarge()
{
    m_dialogs.warn(
        QStringLiteral("Страница слишком велика (больше %1 МБ).").arg(ListDownload::kMaxPageBytes / (1024 * 1024)),
        kTitle, this);
}

void OnlineDictionariesWindow::saveDownload(web::Download &download)
{
    // The engine may take up a broken download again by itself; it then comes
    // back here aimed at the folder it was given, and goes on to the same file.
    auto again = m_downloads.find(download.id());
    if (again != m_downloads.end() &&
        download.downloadDirectory() == QFile::decodeName(again->second.landing->folder().c_str())) {
        followDownload(download, again->second);
        return;
    }
    // One save dialog at a time, and none once the user has said no to one:
    // a page that offers download after download does not hold the user in
    // dialogs. Fetching the list again lets the page offer again.
    if (m_asking || m_refusing || !app::ProgramRun::isOn()) {
        download.cancel();
        return;
    }

    desktop::FileDialogRequest r;
    r.title = QStringLiteral("Сохранение словаря");
    r.filter = QStringLiteral("Все файлы|*.*");
    r.startFolder = downloadFolder();
    r.fileName = bareFileName(download.suggestedFileName());
    r.overwritePrompt = true;
    r.othersStayFree = true;
    r.owner = this;
    m_asking = true;
    const QString target = m_dialogs.saveFile(r);
    m_asking = false;
    // The program may have been closed while the dialog was up.
    if (!app::ProgramRun::isOn()) {
        download.cancel();
        return;
    }
    if (target.isEmpty()) {
        m_refusing = true;
        download.cancel();
        return;
    }
    // The engine writes the file straight to disk, into a folder of our own
    // beside the target; only a finished download is then put in place, so a
    // broken one leaves the target untouched.
    files::Outcome<std::unique_ptr<files::DownloadLanding>> landing =
        files::DownloadLanding::beside(files::localPath(target));
    if (!landing) {
        download.cancel();
        m_dialogs.warn(files::downloadNotSavedText(landing.failure()), kTitle, this);
        return;
    }
    PendingDownload p{std::shared_ptr<files::DownloadLanding>(std::move(*landing)), target,
                      std::make_shared<bool>(false)};
    m_downloads[download.id()] = p;
    followDownload(download, p);
}

void OnlineDictionariesWindow::followDownload(web::Download &download, const PendingDownload &p)
{
    using End = web::Download::End;
    // The first of completed, interrupted or cancelled ends it (an interrupted
    // one is also reported as cancelled right after).
    const quint32 id = download.id();
    download.accept(QFile::decodeName(p.landing->folder().c_str()), QStringLiteral("download"),
                    [this, id, p](End state, const web::Download::Failure &failure) {
                        if (m_ending || *p.over)
                            return;
                        *p.over = true;
                        m_downloads.erase(id);
                        if (state != End::Cancelled)
                            finishDownload(p, state == End::Completed, failure);
                        p.landing->clear();
                    });
}

void OnlineDictionariesWindow::finishDownload(const PendingDownload &p, bool completed,
                                              const web::Download::Failure &failure)
{
    // A download that broke off is told with the engine's reason; one it
    // finished that is not there is told the same way: for the user both
    // are a download that did not arrive.
    const files::Failure broken{files::Failure::Step::Download, files::localPath(p.target), failure.errorNumber,
                                failure.engineText};
    if (!completed) {
        m_dialogs.warn(files::downloadFailedText(broken), kTitle, this);
        return;
    }
    const files::Outcome<void> placed = p.landing->place();
    if (placed)
        return;
    if (placed.failure().what == files::Failure::Step::Open)
        m_dialogs.warn(files::downloadFailedText(broken), kTitle, this);
    else
        m_dialogs.warn(files::downloadNotSavedText(placed.failure()), kTitle, this);
}

} // namespace online
