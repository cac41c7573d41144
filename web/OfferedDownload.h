// A download the page process offers to the program: the program's answer, kept to be sent back over the channel.
#pragma once
#include "web/Download.h"

#include <QByteArray>
#include <QString>

namespace web {

// Put to the program's onDownload as any other download; what it decides
// (accepted into a folder, or cancelled) becomes the message answer().
class OfferedDownload final : public Download {
public:
    OfferedDownload(quint32 id, QString suggestedName, QString folder);

    quint32 id() const override { return m_id; }
    QString suggestedFileName() const override { return m_suggestedName; }
    QString downloadDirectory() const override { return m_folder; }
    void cancel() override;
    void accept(const QString &folder, const QString &fileName,
                std::function<void(End, const Failure &)> onEnd) override;

    // The answer message; empty while none was given (the download is then to be cancelled).
    const QByteArray &answer() const { return m_answer; }
    // Who hears the end of the download, once accepted.
    std::function<void(End, const Failure &)> takeOnEnd() { return std::move(m_onEnd); }

private:
    quint32 m_id;
    QString m_suggestedName, m_folder;
    QByteArray m_answer;
    std::function<void(End, const Failure &)> m_onEnd;
};

} // namespace web
