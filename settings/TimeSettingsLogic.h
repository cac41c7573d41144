// The time settings logic: builds the "Настройки времени" controls and stores each choice at once.
#pragma once
#include <QObject>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

namespace settings {

class TimeSettingsLogic : public QObject {
    Q_OBJECT
public:
    explicit TimeSettingsLogic(QObject *parent = nullptr);

    // The group box the controls are built in.
    std::function<QGroupBox *()> GroupBox;

    QRadioButton *fixedButton = nullptr;  // "Интервал"
    QRadioButton *rangeButton = nullptr;  // "В пределах    от"
    QRadioButton *manualButton = nullptr; // "Только вручную"
    QLineEdit *intervalField = nullptr;
    QLineEdit *fromField = nullptr;
    QLineEdit *toField = nullptr;
    QLabel *toLabel = nullptr;

public slots:
    // Builds the controls and loads the stored values; runs once at start-up.
    void doInit();

private:
    void choose(int mode);
};

} // namespace settings
