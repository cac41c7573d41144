// The desktop's "open" through QDesktopServices.
#include "desktop/Opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QUrl>

namespace desktop {

namespace {

class QtOpener : public Opener {
public:
    bool open(const QString &target) override
    {
        QUrl url(target);
        if (url.scheme().size() <= 1) // no scheme, or a drive letter: a file
            url = QUrl::fromLocalFile(QFileInfo(target).absoluteFilePath());
        return QDesktopServices::openUrl(url);
    }
};

} // namespace

std::unique_ptr<Opener> makeOpener() { return std::make_unique<QtOpener>(); }

} // namespace desktop
