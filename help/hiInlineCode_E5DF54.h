// The exit-time advertisement: sometimes opens an advertising page when the main window closes.
#pragma once
#include <QObject>

class ThiInlineCode_E5DF54 : public QObject {
    Q_OBJECT
public:
    // Seeds the shared random generator from the time of day.
    explicit ThiInlineCode_E5DF54(QObject *parent = nullptr);

public slots:
    // On about one close in eighteen opens one advertising page in the browser.
    void doExitAdvert();
};
