// The program's fonts: "MS Sans Serif" stands for a sans-serif face with Cyrillic letters.
#include "platform/Fonts.h"

#include <QStringList>

namespace platform {

void installFontSubstitutes()
{
    QFont::insertSubstitutions(QStringLiteral("MS Sans Serif"),
                               QStringList{QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"),
                                           QStringLiteral("Sans Serif")});
}

QFont msSansSerif(int points, bool bold)
{
    QFont f(QStringLiteral("MS Sans Serif"), points, bold ? QFont::Bold : QFont::Normal);
    f.setStyleHint(QFont::SansSerif);
    return f;
}

} // namespace platform
