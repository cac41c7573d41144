// One file a page asks to download, as the web module hands it to the program.
#pragma once
#include <QString>
#include <QtGlobal>
#include <functional>

namespace web {

// It crosses from the web module (WebModule.h says why): all inline.
class Download {
public:
    enum class End { Completed, Interrupted, Cancelled };
    virtual ~Download() = default;
    virtual quint32 id() const = 0;
    virtual QString suggestedFileName() const = 0;
    // The folder it was last aimed at (the engine may take a broken download up again by itself).
    virtual QString downloadDirectory() const = 0;
    virtual void cancel() = 0;
    // Why a download broke off: a system error number for the common reasons
    // (no permission, no space, file too large, network unreachable, timeout),
    // else 0 and words for it (the engine's own, for a rare one).
    struct Failure {
        int errorNumber = 0;
        QString engineText;
    };
    // Starts it into folder/fileName; onEnd hears each move to completed, interrupted or cancelled.
    virtual void accept(const QString &folder, const QString &fileName,
                        std::function<void(End, const Failure &)> onEnd) = 0;
};

} // namespace web
