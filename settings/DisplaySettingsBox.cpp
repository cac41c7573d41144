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
};
constexpr BoxSpec kBoxes[] = {
    {Key::Random, 20, 100}, {Key::NoRepeat, 45, 130}, {Key::HideTranslation, 70, 120},
    {Key::Sound, 95, 50},   {Key::Swap, 120, 130},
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
        // Showing the stored state writes nothing: only clicks store.
        box->setChecked(m_settings.number(b.key) != 0);
        // Not told at every click: a settings file that cannot be written keeps its old value.
        connect(box, &QCheckBox::clicked, this, [this, key = b.key](bool on) { (void)m_settings.setSwitch(key, on); });
        m_boxes << box;
    }
}

} // namespace settings
