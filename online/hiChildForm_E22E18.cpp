// The online dictionaries window: fetches the developer site's list of dictionaries and shows it.
#include "online/hiChildForm_E22E18.h"

#include "help/DeveloperSite.h"
#include "online/DictList.h"
#include "online/DictListFetcher.h"
#include "platform/EventGate.h"
#include "platform/Fonts.h"
#include "platform/HtmlView.h"
#include "platform/Persistence.h"
#include "platform/Services.h"
#include "platform/TextLines.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QUrl>
#include <QWebEngineDownloadRequest>
#include <QWebEnginePage>
#include <QWebEngineProfile>
#include <QWebEngineView>
#include <memory>

using platform::wire;

namespace {

const QString kPersist = QStringLiteral("left=dLeft\r\ntop=dTop");
const QString kSection = QStringLiteral("Форма");
const QString kTitle = QStringLiteral("Словари");

// The window's outer size is 430 x 250; the client area is what the frame leaves.
constexpr int kClientWidth = 424;
constexpr int kClientHeight = 225;
const QRect kViewRect(0, 50, 424, 175);

// Links that ask for a new window open in the view itself.
class SameViewPage : public QWebEnginePage {
public:
    using QWebEnginePage::QWebEnginePage;

protected:
    QWebEnginePage *createWindow(WebWindowType) override
    {
        // A page of passage: the address it is sent to is loaded here instead.
        auto *passage = new QWebEnginePage(profile(), this);
        connect(passage, &QWebEnginePage::urlChanged, this, [this, passage](const QUrl &url) {
            if (url.isEmpty())
                return;
            passage->deleteLater();
            setUrl(url);
        });
        return passage;
    }
};

} // namespace

TClassChildForm_E22E18::TClassChildForm_E22E18(QWidget *owner)
    : QWidget(owner, Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                         Qt::WindowCloseButtonHint)
{
    setWindowTitle(kTitle);
    setWindowIcon(QIcon(QStringLiteral(":/icon0.png")));
    setFont(platform::msSansSerif(8));
    setFixedSize(kClientWidth, kClientHeight);
    move(35, 105);
    hide();

    explanation = new QLabel(QStringLiteral("Здесь можно посмотреть, какие словари есть на сайте, и скачать их."), this);
    explanation->setGeometry(5, 5, 415, 15);
    checkButton = new QPushButton(QStringLiteral("Проверить"), this);
    checkButton->setGeometry(5, 25, 75, 20);
    checkButton->setAutoDefault(false);
    fetcher = new DictListFetcher(this);

    wire(checkButton, &QPushButton::clicked, this, [this] { doCheck(); });
    wire(fetcher, &DictListFetcher::onPage, this,
         [this](const QByteArray &body, const QByteArray &charset) { doLoadPage(body, charset); });

    platform::loadPersistence(this, kPersist, kSection);
}

TClassChildForm_E22E18::~TClassChildForm_E22E18()
{
    platform::savePersistence(this, kPersist, kSection);
    // Downloads still running end with the program, quietly.
    m_ending = true;
    // The pages go before the profile they belong to.
    delete m_html;
    m_html = nullptr;
    delete m_profile;
}

QString TClassChildForm_E22E18::pageAddress() { return DeveloperSite::dictionaryListAddress(); }

QString TClassChildForm_E22E18::downloadFolder() { return QDir::current().filePath(QStringLiteral("Словари")); }

QWebEngineView *TClassChildForm_E22E18::webView() const { return m_html ? m_html->view() : nullptr; }

platform::HtmlView *TClassChildForm_E22E18::ensurePageView()
{
    if (m_html)
        return m_html;
    // A profile of the window's own, kept in memory only: what the view
    // downloads is this window's business, and nothing of it stays on disk.
    m_profile = new QWebEngineProfile;
    connect(m_profile, &QWebEngineProfile::downloadRequested, this, &TClassChildForm_E22E18::saveDownload);
    m_html = new platform::HtmlView(this, m_profile);
    m_html->setRemoteDocuments(true);
    connect(m_html, &platform::HtmlView::onViewCreated, this, [this](QWebEngineView *v) {
        v->setPage(new SameViewPage(m_profile, v));
        v->setUrl(QUrl(QStringLiteral("about:blank")));
    });
    m_html->setGeometry(kViewRect);
    m_html->ensureView();
    m_html->show();
    return m_html;
}

void TClassChildForm_E22E18::doShow()
{
    ensurePageView();
    show();
    raise();
    activateWindow();
}

void TClassChildForm_E22E18::doCheck() { fetcher->start(QUrl(pageAddress())); }

void TClassChildForm_E22E18::doLoadPage(const QByteArray &body, const QByteArray &charset)
{
    ensurePageView()->setDocument(body, charset);
}

void TClassChildForm_E22E18::saveDownload(QWebEngineDownloadRequest *download)
{
    // The engine may take up a broken download again by itself; it then comes
    // back here aimed at the folder it was given, and goes on to the same file.
    auto again = m_downloads.find(download->id());
    if (again != m_downloads.end() && download->downloadDirectory() == again->second.folder->path()) {
        followDownload(download, again->second);
        return;
    }

    platform::FileDialogRequest r;
    r.title = QStringLiteral("Сохранение словаря");
    r.filter = QStringLiteral("Все файлы|*.*");
    r.startFolder = downloadFolder();
    r.fileName = dictlist::bareFileName(download->suggestedFileName());
    r.overwritePrompt = true;
    r.owner = this;
    const QString target = platform::dialogs().saveFile(r);
    if (target.isEmpty()) {
        download->cancel();
        return;
    }
    // The engine writes into a folder of our own; only a finished download is
    // then put in place, whole, so a broken one leaves the target untouched.
    PendingDownload p {std::make_shared<QTemporaryDir>(), target, std::make_shared<bool>(false)};
    if (!p.folder->isValid()) {
        download->cancel();
        platform::showMessage(QStringLiteral("Не удалось сохранить файл:\n") + target, kTitle,
                              platform::MsgIcon::Warning, this);
        return;
    }
    m_downloads[download->id()] = p;
    followDownload(download, p);
}

void TClassChildForm_E22E18::followDownload(QWebEngineDownloadRequest *download, const PendingDownload &p)
{
    download->setDownloadDirectory(p.folder->path());
    download->setDownloadFileName(QStringLiteral("download"));
    // The first of completed, interrupted or cancelled ends it (an interrupted
    // one is also reported as cancelled right after).
    connect(download, &QWebEngineDownloadRequest::stateChanged, this,
            [this, download, p](QWebEngineDownloadRequest::DownloadState state) {
        if (m_ending || *p.over || (state != QWebEngineDownloadRequest::DownloadCompleted &&
                        state != QWebEngineDownloadRequest::DownloadInterrupted &&
                        state != QWebEngineDownloadRequest::DownloadCancelled))
            return;
        *p.over = true;
        m_downloads.erase(download->id());
        // The engine may add an extension of its own to the name it was given.
        const QFileInfoList files = QDir(p.folder->path()).entryInfoList(QDir::Files | QDir::Hidden);
        const QString got = files.size() == 1 ? files.first().filePath() : QString();
        std::string bytes;
        const bool read = state == QWebEngineDownloadRequest::DownloadCompleted &&
                          !got.isEmpty() && platform::readFile(QFile::encodeName(got).toStdString(), bytes);
        p.folder->remove();
        if (state == QWebEngineDownloadRequest::DownloadCancelled)
            return;
        if (!read) {
            platform::showMessage(QStringLiteral("Не удалось скачать файл:\n") + p.target, kTitle,
                                  platform::MsgIcon::Warning, this);
            return;
        }
        if (!platform::writeFileAtomic(QFile::encodeName(p.target).toStdString(), bytes))
            platform::showMessage(QStringLiteral("Не удалось сохранить файл:\n") + p.target, kTitle,
                                  platform::MsgIcon::Warning, this);
    });
    download->accept();
}
