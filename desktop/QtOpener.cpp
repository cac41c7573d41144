// The desktop's "open" through QDesktopServices, and the question of a browser through xdg-mime.
#include "desktop/Opener.h"

#include <QDesktopServices>
#include <QFileInfo>
#include <QProcess>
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

    bool hasBrowser() override
    {
        // xdg-mime names the desktop file of the program set for HTML, or
        // nothing; without xdg-utils there is nobody xdg-open could ask.
        QProcess query;
        query.start(QStringLiteral("xdg-mime"), {QStringLiteral("query"), QStringLiteral("default"),
                                                  QStringLiteral("text/html")});
        if (!query.waitForFinished(3000)) {
            query.kill();
            query.waitForFinished(500);
            return false;
        }
        return query.exitStatus() == QProcess::NormalExit && query.exitCode() == 0 &&
               !query.readAllStandardOutput().trimmed().isEmpty();
    }
};

} // namespace

std::unique_ptr<Opener> makeOpener() { return std::make_unique<QtOpener>(); }

} // namespace desktop
