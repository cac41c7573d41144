// A download the web engine asks for, as the program sees one: its name, its folder, and why it broke off.
#pragma once
#include "web/Download.h"

class QWebEngineDownloadRequest;

namespace web::engine {

// Made for the moment the profile asks what to do with a download; the
// request itself lives on, and tells onEnd how it ends.
class DownloadItem final : public Download {
public:
    explicit DownloadItem(QWebEngineDownloadRequest *r) : m_r(r) {}
    quint32 id() const override;
    QString suggestedFileName() const override;
    QString downloadDirectory() const override;
    void cancel() override;
    void accept(const QString &folder, const QString &fileName,
                std::function<void(End, const Failure &)> onEnd) override;

private:
    // The engine's reason as a system error number, or words for it.
    static Failure failureOf(const QWebEngineDownloadRequest *r);

    QWebEngineDownloadRequest *m_r;
};

} // namespace web::engine
