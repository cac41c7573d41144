// The dictionary list's download as the "Словари" window sees it: Qt Network's module loaded at the first one.
#include "online/ListDownload.h"

#include "files/ModuleLoader.h"

namespace online {

ListDownload::ListDownload(files::ModuleLoader &network, QObject *parent) : QObject(parent), m_network(network) {}

ListDownload::~ListDownload() = default;

bool ListDownload::start(const QUrl &url)
{
    if (!m_download) {
        QString error;
        network::Module *module = m_network.module<network::Module>(network::kEntryPoint, &error);
        if (!module) {
            emit failed(QStringLiteral("модуль сети не загружен (%1)").arg(error));
            return false;
        }
        network::Replies replies;
        replies.pageFetched = [this](const QByteArray &body, const QByteArray &charset, const QUrl &address) {
            emit pageFetched(body, charset, address);
        };
        replies.tooLarge = [this] { emit tooLarge(); };
        replies.failed = [this](const QString &reason) { emit failed(reason); };
        m_download = module->createDownload(std::move(replies));
    }
    return m_download->start(url);
}

} // namespace online
