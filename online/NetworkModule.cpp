// What the "Словари" window asks of Qt Network, which lives in a module of its own (zauchnik-network.so) loaded when the list is first fetched.
#include "online/NetworkModule.h"

#include "online/DictListFetcher.h"

namespace online::network {

namespace {

class FetcherDownload : public Download {
public:
    explicit FetcherDownload(Replies replies) : m_replies(std::move(replies))
    {
        QObject::connect(&m_fetcher, &DictListFetcher::pageFetched, &m_fetcher,
                         [this](const QByteArray &body, const QByteArray &charset, const QUrl &address) {
                             m_replies.pageFetched(body, charset, address);
                         });
        QObject::connect(&m_fetcher, &DictListFetcher::tooLarge, &m_fetcher, [this] { m_replies.tooLarge(); });
        QObject::connect(&m_fetcher, &DictListFetcher::failed, &m_fetcher,
                         [this](const QString &reason) { m_replies.failed(reason); });
    }
    bool start(const QUrl &url) override { return m_fetcher.start(url); }
    bool isRunning() const override { return m_fetcher.isRunning(); }

private:
    Replies m_replies;
    DictListFetcher m_fetcher; // after the replies: it goes first, and with it its connections
};

class NetworkModule : public Module {
public:
    std::unique_ptr<Download> createDownload(Replies replies) override
    {
        return std::make_unique<FetcherDownload>(std::move(replies));
    }
};

} // namespace

} // namespace online::network

extern "C" __attribute__((visibility("default"))) online::network::Module *zauchnikNetworkModule()
{
    static online::network::NetworkModule module;
    return &module;
}
