// The "Настройки показа" group on the main window: how the lesson picks and presents words; each click is stored at once.
#pragma once
#include <QGroupBox>
#include <QList>

class QCheckBox;

namespace settings {

class Settings;

class DisplaySettingsBox : public QGroupBox {
    Q_OBJECT
public:
    // Builds the five check boxes and ticks those whose stored value is not 0.
    DisplaySettingsBox(QWidget *mainWindow, Settings &settings);

    // "Вразброс", "Не повторять", "Скрывать перевод", "Звук", "Слово <-> перевод"
    const QList<QCheckBox *> &checkBoxes() const { return m_boxes; }

private:
    Settings &m_settings;
    QList<QCheckBox *> m_boxes;
};

} // namespace settings
