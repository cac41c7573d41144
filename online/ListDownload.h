// The dictionary list's download as the "Словари" window sees it: Qt Network's module loaded at the first one.
#pragma once
#include "online/DictListFetcher.h"
#include "online/NetworkModule.h"

#include <QObject>
#include <memory>

namespace files {
class ModuleLoader;
}

namespace online {

// The signals are DictListFetcher's. A network module that cannot be loaded
// makes every start fail, with the reason.
class ListDownload : public QObject {
    Q_OBJECT
public:
    static constexpr qint64 kMaxPageBytes = DictListFetcher::kMaxPageBytes;

    // network: where zauchnik-network.so is; loaded at the first start.
    explicit ListDownload(files::ModuleLoader &network, QObject *parent = nullptr);
    ~ListDownload() override;

    // Starts a download; false when one runs already or the module cannot
    // be loaded (failed() has then been told why).
    bool start(const QUrl &url);
    bool isRunning() const { return m_download && m_download->isRunning(); }

signals:
    void pageFetched(const QByteArray &body, const QByteArray &charset, const QUrl &address);
    void tooLarge();
    void failed(const QString &reason);

private:
    files::ModuleLoader &m_network;
    std::unique_ptr<network::Download> m_download;
};

} // namespace online
