// The exit-time advertisement: sometimes opens an advertising page when the main window closes.
#pragma once
#include <QObject>

namespace help {

class ExitAdvert : public QObject {
    Q_OBJECT
public:
    // Seeds the shared random generator from the time of day.
    explicit ExitAdvert(QObject *parent = nullptr);

public slots:
    // On about one close in eighteen opens one advertising page in the browser.
    void openSometimes();
};

} // namespace help
