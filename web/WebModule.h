// What the program asks of the web engine, which lives in a module of its own (zauchnik-web.so) loaded on first use.
#pragma once
#include <QByteArray>
#include <QPoint>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <functional>

class QWidget;

// The web engine makes an OpenGL context for all windows when its libraries
// are loaded before the application starts, and that alone costs more than the
// rest of the start-up. So the program does not link it: the first word or page
// loads this module. Only these interfaces cross over, all inline.
namespace web {

// One file a page asks to download.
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

struct ViewOptions {
    // Documents from the network: served as an origin of their own, without
    // the rights of local content. Any other view shows the program's own
    // documents (the words of a lesson), which are content, not programs:
    // their scripts run inside the page only, with no network, no dialogs,
    // no other windows, no way to another page, and of the files on disk only
    // the pictures, style sheets and sounds of their own folder.
    bool remote = false;
    // A profile of the view's own, in memory only; links that ask for a new
    // window open in the view itself; downloads are offered to onDownload
    // (without it they are cancelled).
    bool ownProfile = false;
    std::function<void(Download &)> onDownload;
    // When set, a right click on the page opens the owner's menu, at this
    // point of the screen, in place of the engine's own.
    std::function<void(const QPoint &globalPos)> onContextMenu;
    // Shown by a process of its own that ends when the view has not been
    // seen for a while (the program runs all day and its pages are seldom on
    // screen); where that cannot be, as any other view.
    bool ownProcess = false;
};

// One view. Its widget belongs to the parent it was made with; the View goes with it.
class View {
public:
    virtual ~View() = default;
    virtual QWidget *widget() = 0;
    // The web view itself (a QWebEngineView), for whoever needs its page.
    virtual QWidget *webView() = 0;
    // Replaces the page with these bytes, in this charset, leaving no history.
    // A local document's references resolve against `place`, a dictionary's
    // folder, and files inside it may be shown; without one, none may. A
    // document from the network has the address it came from as its place:
    // its relative links and pictures lead there.
    virtual void setDocument(const QByteArray &bytes, const QByteArray &charset, const QString &place) = 0;
    virtual QUrl documentUrl() const = 0;
    // Hears the end of each load.
    virtual void setLoadFinished(std::function<void(bool ok)> loaded) = 0;
    // Runs a script in the page; done hears its value.
    virtual void evaluate(const QString &script, std::function<void(const QVariant &)> done) = 0;
    // What an item of the page's own context menu does: a QWebEnginePage::WebAction.
    virtual void triggerAction(int webAction) = 0;
    // The menu's "save link": what the link leads to is offered as a download.
    virtual void saveLink(const QUrl &link) = 0;
};

class Module {
public:
    virtual ~Module() = default;
    virtual View *createView(QWidget *parent, const ViewOptions &options) = 0;
};

// The module's one exported function: `extern "C" Module *zauch_web_module()`.
inline constexpr char kEntryPoint[] = "zauch_web_module";
using EntryPoint = Module *(*)();
inline constexpr char kModuleFileName[] = "zauchnik-web.so";

} // namespace web
