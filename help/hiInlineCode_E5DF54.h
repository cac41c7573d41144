// The exit-time advertisement: sometimes opens an advertising page when the main window closes.
#pragma once
#include <QObject>

class ThiInlineCode_E5DF54 : public QObject {
    Q_OBJECT
public:
    explicit ThiInlineCode_E5DF54(QObject *parent = nullptr);

public slots:
    void doExitAdvert();
};
