// One global key: the command it calls and its combination, with the names the X server and the desktop portal know it by.
#include "desktop/GlobalKey.h"

#include <QKeySequence>
#include <QStringList>

namespace desktop {

namespace {

// The keys besides letters, digits and F1-F35: Qt's key, the X keysym and its name.
struct NamedKey {
    Qt::Key key;
    uint32_t keysym;
    const char *name;
};

constexpr NamedKey kNamedKeys[] = {
    {Qt::Key_Space, 0x0020, "space"},
    {Qt::Key_Escape, 0xff1b, "Escape"},
    {Qt::Key_Tab, 0xff09, "Tab"},
    {Qt::Key_Backspace, 0xff08, "BackSpace"},
    {Qt::Key_Return, 0xff0d, "Return"},
    {Qt::Key_Insert, 0xff63, "Insert"},
    {Qt::Key_Delete, 0xffff, "Delete"},
    {Qt::Key_Pause, 0xff13, "Pause"},
    {Qt::Key_Print, 0xff61, "Print"},
    {Qt::Key_Home, 0xff50, "Home"},
    {Qt::Key_End, 0xff57, "End"},
    {Qt::Key_Left, 0xff51, "Left"},
    {Qt::Key_Up, 0xff52, "Up"},
    {Qt::Key_Right, 0xff53, "Right"},
    {Qt::Key_Down, 0xff54, "Down"},
    {Qt::Key_PageUp, 0xff55, "Prior"},
    {Qt::Key_PageDown, 0xff56, "Next"},
    {Qt::Key_Comma, 0x002c, "comma"},
    {Qt::Key_Period, 0x002e, "period"},
    {Qt::Key_Minus, 0x002d, "minus"},
    {Qt::Key_Plus, 0x002b, "plus"},
    {Qt::Key_Equal, 0x003d, "equal"},
    {Qt::Key_Slash, 0x002f, "slash"},
    {Qt::Key_Backslash, 0x005c, "backslash"},
    {Qt::Key_Semicolon, 0x003b, "semicolon"},
    {Qt::Key_Apostrophe, 0x0027, "apostrophe"},
    {Qt::Key_BracketLeft, 0x005b, "bracketleft"},
    {Qt::Key_BracketRight, 0x005d, "bracketright"},
    {Qt::Key_QuoteLeft, 0x0060, "grave"},
};

bool isLetter(Qt::Key k) { return k >= Qt::Key_A && k <= Qt::Key_Z; }
bool isDigit(Qt::Key k) { return k >= Qt::Key_0 && k <= Qt::Key_9; }
bool isFunctionKey(Qt::Key k) { return k >= Qt::Key_F1 && k <= Qt::Key_F35; }

const NamedKey *named(Qt::Key k)
{
    for (const NamedKey &n : kNamedKeys)
        if (n.key == k)
            return &n;
    return nullptr;
}

} // namespace

QString GlobalKey::text() const { return QKeySequence(combination).toString(QKeySequence::PortableText); }

QString GlobalKey::description() const
{
    switch (command) {
    case GlobalCommand::Word: return QStringLiteral("Показать новое слово");
    case GlobalCommand::Reveal: return QStringLiteral("Показать перевод");
    case GlobalCommand::Close: return QStringLiteral("Закрыть окно слова");
    case GlobalCommand::Known: return QStringLiteral("Ответить «Знаю»");
    case GlobalCommand::Unknown: return QStringLiteral("Ответить «Не знаю»");
    }
    return {};
}

uint32_t GlobalKey::keysym() const
{
    const Qt::Key k = combination.key();
    if (isLetter(k))
        return uint32_t(k - Qt::Key_A + 'a'); // the keysym of the unshifted letter
    if (isDigit(k))
        return uint32_t(k);
    if (isFunctionKey(k))
        return 0xffbe + uint32_t(k - Qt::Key_F1);
    const NamedKey *n = named(k);
    return n ? n->keysym : 0;
}

QString GlobalKey::portalTrigger() const
{
    QStringList parts;
    const Qt::KeyboardModifiers m = combination.keyboardModifiers();
    if (m & Qt::ControlModifier)
        parts << QStringLiteral("CTRL");
    if (m & Qt::AltModifier)
        parts << QStringLiteral("ALT");
    if (m & Qt::ShiftModifier)
        parts << QStringLiteral("SHIFT");
    if (m & Qt::MetaModifier)
        parts << QStringLiteral("LOGO");
    const Qt::Key k = combination.key();
    if (isLetter(k) || isDigit(k))
        parts << QString(QChar(char16_t(keysym())));
    else if (isFunctionKey(k))
        parts << QStringLiteral("F%1").arg(int(k - Qt::Key_F1) + 1);
    else if (const NamedKey *n = named(k))
        parts << QLatin1String(n->name);
    return parts.join(QLatin1Char('+'));
}

std::optional<QKeyCombination> GlobalKey::parse(const QString &text)
{
    // Blanks around each "+" are dropped.
    QStringList parts = text.trimmed().split(QLatin1Char('+'));
    for (QString &part : parts)
        part = part.trimmed();
    const QString tight = parts.join(QLatin1Char('+'));
    const QKeySequence sequence = QKeySequence::fromString(tight, QKeySequence::PortableText);
    if (sequence.count() != 1)
        return std::nullopt;
    const QKeyCombination c = sequence[0];
    const Qt::Key k = c.key();
    if (!isLetter(k) && !isDigit(k) && !isFunctionKey(k) && !named(k))
        return std::nullopt;
    const Qt::KeyboardModifiers m = c.keyboardModifiers();
    const Qt::KeyboardModifiers known = Qt::ControlModifier | Qt::AltModifier | Qt::ShiftModifier | Qt::MetaModifier;
    if (m & ~known)
        return std::nullopt; // the keypad's keys and the group switch are not in the table
    if (!(m & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && !isFunctionKey(k))
        return std::nullopt;
    return c;
}

} // namespace desktop
