// The online dictionaries window: fetches the developer site's list of dictionaries and shows it.
#pragma once
#include "web/Download.h"

#include <QWidget>
#include <map>
#include <memory>

class QLabel;
class QPushButton;
namespace files {
class DownloadLanding;
class ModuleLoader;
}
namespace desktop {
class Dialogs;
}
namespace settings {
class Settings;
}
namespace web {
class HtmlView;
class PageEngine;
}

namespace online {

class ListDownload;

class OnlineDictionariesWindow : public QWidget {
    Q_OBJECT
public:
    // pageAddress: the list's page on the developer site; pages: the web
    // engine's source; network: the module the list is fetched with;
    // downloadFolder: where the save dialog starts (the dictionaries folder).
    OnlineDictionariesWindow(QWidget *owner, QString pageAddress, web::PageEngine &pages,
                             files::ModuleLoader &network, desktop::Dialogs &dialogs,
                             const settings::Settings &programSettings, QString downloadFolder);
    ~OnlineDictionariesWindow() override;

    QLabel *explanation() const { return m_explanation; }
    QPushButton *checkButton() const { return m_checkButton; }
    // Beside "Проверить": the list on its way, or why it did not come.
    QLabel *statusLabel() const { return m_status; }
    ListDownload *fetcher() const { return m_fetcher; }

    // The page view; the web engine starts only when the window is first
    // shown or a page arrives, so these are null until then.
    web::HtmlView *pageView() const { return m_html; }
    QWidget *webView() const; // a QWebEngineView
    web::HtmlView *ensurePageView();

    // The page address: the developer site's "/zauch/dict_list.html".
    const QString &pageAddress() const { return m_pageAddress; }
    // The save dialog starts in the dictionaries folder.
    const QString &downloadFolder() const { return m_downloadFolder; }

public slots:
    // Shows the window and brings it to the front.
    void showWindow();
    // "Проверить": fetches the list in the background.
    void fetchList();
    // A whole reply: it becomes the view's document, byte for byte; its
    // relative links lead on from the address it came from. The page may
    // offer downloads again.
    void showPage(const QByteArray &body, const QByteArray &charset, const QUrl &address);
    // Writes the window's place into the settings file (done again when it goes).
    void savePlace();

private:
    struct PendingDownload {
        std::shared_ptr<files::DownloadLanding> landing; // where the engine writes, beside the target
        QString target;                                  // where the finished file goes
        std::shared_ptr<bool> over;                      // handled once, whichever way it ended
    };
    void saveDownload(web::Download &download);
    void followDownload(web::Download &download, const PendingDownload &p);
    void finishDownload(const PendingDownload &p, bool completed, const web::Download::Failure &failure);
    void tellTooLarge();

    QString m_pageAddress;
    web::PageEngine &m_pages;
    desktop::Dialogs &m_dialogs;
    const settings::Settings &m_settings;
    QString m_downloadFolder;
    std::map<quint32, PendingDownload> m_downloads; // by the engine's download id
    bool m_ending = false;
    // A save dialog is up: what the page offers meanwhile is refused.
    bool m_asking = false;
    // The user cancelled a save dialog: the page offers nothing more until
    // the list is fetched again.
    bool m_refusing = false;

    QLabel *m_explanation;
    QPushButton *m_checkButton;
    QLabel *m_status;
    ListDownload *m_fetcher;
    web::HtmlView *m_html = nullptr;
};

} // namespace online
