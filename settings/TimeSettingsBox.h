// The "Настройки времени" group on the main window: when the lesson shows words; each choice is stored at once.
#pragma once
#include "settings/SettingsTable.h"

#include <QGroupBox>

class QLabel;
class QLineEdit;
class QRadioButton;

namespace settings {

class Settings;

class TimeSettingsBox : public QGroupBox {
    Q_OBJECT
public:
    // Builds the controls and shows the stored choice and texts; a stored
    // mode of 0 (or none) is chosen, and so written, at once.
    TimeSettingsBox(QWidget *mainWindow, Settings &settings);

    QRadioButton *fixedButton() const { return m_fixed; }   // "Интервал"
    QRadioButton *rangeButton() const { return m_range; }   // "В пределах    от"
    QRadioButton *manualButton() const { return m_manual; } // "Только вручную"
    QLineEdit *intervalField() const { return m_interval; }
    QLineEdit *fromField() const { return m_from; }
    QLineEdit *toField() const { return m_to; }
    QLabel *toLabel() const { return m_toLabel; }

private slots:
    void choose(settings::TimeMode mode);

private:
    Settings &m_settings;
    void showStoredSettings();

    QRadioButton *m_fixed;
    QRadioButton *m_range;
    QRadioButton *m_manual;
    QLineEdit *m_interval;
    QLineEdit *m_from;
    QLineEdit *m_to;
    QLabel *m_toLabel;
    QLabel *m_intervalUnit;
    QLabel *m_rangeUnit;
};

} // namespace settings
