// The "Настройки показа" group on the main window: how the lesson picks and presents words; each click is stored at once.
#include "settings/DisplaySettingsBox.h"

#include "desktop/Fonts.h"
#include "settings/Settings.h"
#include "settings/SettingsTable.h"

#include <QCheckBox>

namespace settings {

namespace {

// The caption of each box is its key.
struct BoxSpec {
    Key key;
    int top, width;
    const char16_t *tip;
};
constexpr BoxSpec kBoxes[] = {
    {Key::Random, 20, 100, u"Слова идут в случайном порядке, а не по порядку файла"},
    {Key::NoRepeat, 45, 130, u"Каждое слово показывается за урок один раз"},
    {Key::HideTranslation, 70, 120, u"Перевод скрыт за кнопкой «Перевод»; Enter в окне слова открывает его"},
    {Key::Sound, 95, 50, u"Звук при каждом слове"},
    {Key::Swap, 120, 130, u"Сначала показывается перевод, потом слово"},
};

} // namespace

DisplaySettingsBox::DisplaySettingsBox(QWidget *mainWindow, Settings &settings)
    : QGroupBox(mainWindow), m_settings(settings)
{
    setTitle(QStringLiteral("Настройки показа"));
    setFont(desktop::msSansSerif(8));
    setGeometry(240, 35, 175, 145);

    for (const BoxSpec &b : kBoxes) {
        auto *box = new QCheckBox(setting(b.key).name.toString(), this);
        box->setGeometry(10, b.top, b.width, 20);
        box->setToolTip(QString::fromUtf16(b.tip));
        // Showing the stored state writes nothing: only clicks store.
        box->setChecked(m_settings.number(b.key) != 0);
        // Not told at every click: a settings file that cannot be written keeps its old value.
        connect(box, &QCheckBox::clicked, this, [this, key = b.key](bool on) { (void)m_settings.setSwitch(key, on); });
        m_boxes << box;
    }
}

} // namespace settings
