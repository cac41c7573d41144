// The desktop's "open": a file or an address in the program the user has chosen for it.
#pragma once
#include <QString>
#include <memory>

namespace desktop {

class Opener {
public:
    virtual ~Opener() = default;
    // Opens a file or an address with the desktop's default handler; false when none took it.
    virtual bool open(const QString &target) = 0;
    // True when the user has a program set for web pages (HTML files).
    virtual bool hasBrowser() = 0;
};

// Through QDesktopServices (xdg-open and the portals).
std::unique_ptr<Opener> makeOpener();

} // namespace desktop
