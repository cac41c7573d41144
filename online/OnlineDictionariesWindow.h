// The online dictionaries window: fetches the developer site's list of dictionaries and shows it.
#pragma once
#include <QWidget>
#include <map>
#include <memory>

class QLabel;
class QPushButton;
class QTemporaryDir;
namespace web {
class Download;
class HtmlView;
}

namespace online {

class DictListFetcher;

class OnlineDictionariesWindow : public QWidget {
    Q_OBJECT
public:
    explicit OnlineDictionariesWindow(QWidget *owner);
    ~OnlineDictionariesWindow() override;

    QLabel *explanation() const { return m_explanation; }
    QPushButton *checkButton() const { return m_checkButton; }
    DictListFetcher *fetcher() const { return m_fetcher; }

    // The page view; the web engine starts only when the window is first
    // shown or a page arrives, so these are null until then.
    web::HtmlView *pageView() const { return m_html; }
    QWidget *webView() const; // a QWebEngineView
    web::HtmlView *ensurePageView();

    // The page address: the developer site's "/zauch/dict_list.html".
    static QString pageAddress();
    // The save dialog starts in the dictionaries folder (ProgramFolders).
    static QString downloadFolder();

public slots:
    // Shows the window and brings it to the front.
    void showWindow();
    // "Проверить": fetches the list in the background.
    void fetchList();
    // A whole reply: it becomes the view's document, byte for byte; its
    // relative links lead on from the address it came from.
    void showPage(const QByteArray &body, const QByteArray &charset, const QUrl &address);
    // Writes the window's place into the settings file (done again when it goes).
    void savePlace();

private:
    struct PendingDownload {
        std::shared_ptr<QTemporaryDir> folder; // where the engine writes
        QString target;                        // where the finished file goes
        std::shared_ptr<bool> over;            // handled once, whichever way it ended
    };
    void saveDownload(web::Download &download);
    void followDownload(web::Download &download, const PendingDownload &p);

    std::map<quint32, PendingDownload> m_downloads; // by the engine's download id
    bool m_ending = false;

    QLabel *m_explanation;
    QPushButton *m_checkButton;
    DictListFetcher *m_fetcher;
    web::HtmlView *m_html = nullptr;
};

} // namespace online
