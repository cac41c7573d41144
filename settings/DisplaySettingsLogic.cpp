// The display settings logic: builds the five "Настройки показа" check boxes and stores each click.
#include "settings/DisplaySettingsLogic.h"

#include "platform/EventGate.h"
#include "platform/IniFile.h"

#include <QCheckBox>
#include <QGroupBox>

namespace settings {

namespace {

const QString kSection = QStringLiteral("Настройки показа");

struct BoxSpec {
    const char16_t *key; // the caption is the key
    int top, width;
};
constexpr BoxSpec kBoxes[] = {
    {u"Вразброс", 20, 100}, {u"Не повторять", 45, 130}, {u"Скрывать перевод", 70, 120},
    {u"Звук", 95, 50},      {u"Слово <-> перевод", 120, 115},
};

} // namespace

DisplaySettingsLogic::DisplaySettingsLogic(QObject *parent) : QObject(parent)
{
    platform::Startup::add([this] { doInit(); });
}

void DisplaySettingsLogic::doInit()
{
    QGroupBox *group = GroupBox ? GroupBox() : nullptr;
    if (!group || !boxes.isEmpty())
        return;
    for (const BoxSpec &b : kBoxes) {
        const QString key = QString::fromUtf16(b.key);
        auto *box = new QCheckBox(key, group);
        box->setGeometry(10, b.top, b.width, 20);
        box->show();
        platform::wire(box, &QCheckBox::clicked, this,
                       [box, key] { platform::settings().writeBoolean(kSection, key, box->isChecked()); });
        boxes << box;
    }
    // Setting the stored states writes nothing: only clicks store.
    const platform::IniFile ini = platform::settings();
    for (QCheckBox *box : boxes)
        box->setChecked(ini.readNumber(kSection, box->text()) != 0);
}

} // namespace settings
