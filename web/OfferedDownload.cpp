// A download the page process offers to the program: the program's answer, kept to be sent back over the channel.
#include "web/OfferedDownload.h"

#include "web/PageChannel.h"

namespace web {

using channel::Kind;
using channel::message;

OfferedDownload::OfferedDownload(quint32 id, QString suggestedName, QString folder)
    : m_id(id), m_suggestedName(std::move(suggestedName)), m_folder(std::move(folder))
{}

void OfferedDownload::cancel() { m_answer = message(Kind::DownloadAnswer, m_id, false, QString(), QString()); }

void OfferedDownload::accept(const QString &folder, const QString &fileName,
                             std::function<void(End, const Failure &)> onEnd)
{
    m_answer = message(Kind::DownloadAnswer, m_id, true, folder, fileName);
    m_onEnd = std::move(onEnd);
}

} // namespace web
