// What the "Словари" window asks of Qt Network, which lives in a module of its own (zauchnik-network.so) loaded when the list is first fetched.
#pragma once
#include <QByteArray>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>

// Qt Network brings Kerberos and the proxy libraries with it; linked into
// the program, they would be loaded at every start, and held all day, for a
// list fetched now and then. So the download is made by this module, loaded
// the first time the list is asked for. Only these interfaces cross over.
namespace online::network {

inline constexpr char kModuleFileName[] = "zauchnik-network.so";
inline constexpr char kEntryPoint[] = "zauchnikNetworkModule";

// What a download tells, when it tells it (see DictListFetcher).
struct Replies {
    std::function<void(const QByteArray &body, const QByteArray &charset, const QUrl &address)> pageFetched;
    std::function<void()> tooLarge;
    std::function<void(const QString &reason)> failed;
};

class Download {
public:
    virtual ~Download() = default;
    // Starts a download; while one runs, a new start is ignored (false).
    virtual bool start(const QUrl &url) = 0;
    virtual bool isRunning() const = 0;
};

class Module {
public:
    virtual ~Module() = default;
    // A download whose replies go to `replies`; none comes after it is gone.
    virtual std::unique_ptr<Download> createDownload(Replies replies) = 0;
};

using EntryPoint = Module *(*)();

} // namespace online::network
