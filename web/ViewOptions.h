// What kind of page view the program asks the web module for: whose pages, which profile, whose menu, which process.
#pragma once
#include "web/Download.h"

#include <QPoint>
#include <functional>

namespace web {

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
    // A renderer holding more memory than this while its page is on screen
    // is ended, and the view says so in place of the page (0: no limit).
    qint64 rendererMemoryLimit = qint64(1) << 30;
};

} // namespace web
