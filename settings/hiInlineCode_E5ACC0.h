// The time settings logic: builds the "Настройки времени" controls and stores each choice at once.
#pragma once
#include <QObject>
#include <functional>

class QGroupBox;
class QLabel;
class QLineEdit;
class QRadioButton;

class ThiInlineCode_E5ACC0 : public QObject {
    Q_OBJECT
public:
    explicit ThiInlineCode_E5ACC0(QObject *parent = nullptr);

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
