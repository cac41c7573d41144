// The display settings logic: builds the five "Настройки показа" check boxes and stores each click.
#pragma once
#include <QObject>
#include <QVector>
#include <functional>

class QCheckBox;
class QGroupBox;

namespace settings {

class DisplaySettingsLogic : public QObject {
    Q_OBJECT
public:
    explicit DisplaySettingsLogic(QObject *parent = nullptr);

    // The group box the check boxes are built in.
    std::function<QGroupBox *()> GroupBox;

    // "Вразброс", "Не повторять", "Скрывать перевод", "Звук", "Слово <-> перевод"
    QVector<QCheckBox *> boxes;

public slots:
    // Builds the check boxes and loads their states; runs once at start-up.
    void doInit();
};

} // namespace settings
