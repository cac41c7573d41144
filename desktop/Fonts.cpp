// The program's fonts: "MS Sans Serif" stands for a sans-serif face with Cyrillic letters.
#include "desktop/Fonts.h"

#include <QStringList>
#include <dlfcn.h>
#include <thread>

namespace desktop {

void installFontSubstitutes()
{
    QFont::insertSubstitutions(
        QStringLiteral("MS Sans Serif"),
        QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
}

QFont msSansSerif(int points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"));
    // The windows place their controls in pixels, so their texts are sized
    // in pixels too (the points as they come out at 96 dpi): a screen set
    // to 120 dpi then enlarges both alike, or neither, and no caption
    // outgrows its control.
    f.setPixelSize(qRound(points * 96.0 / 72.0));
    f.setWeight(bold ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

void readFontConfigurationInBackground()
{
    // Qt reads fonts through fontconfig, already loaded with Qt; its set-up is
    // thread-safe, and a later call by Qt finds it done.
    using FcInitFn = int (*)();
    auto fcInit = reinterpret_cast<FcInitFn>(dlsym(RTLD_DEFAULT, "FcInit"));
    if (fcInit)
        std::thread([fcInit] { fcInit(); }).detach();
}

} // namespace desktop
