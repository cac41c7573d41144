// Whether the person at the screen has just acted on a web view: a press of a mouse button or a key, or a menu command.
#pragma once
#include <QElapsedTimer>
#include <QObject>

class QWidget;

namespace web::engine {

// Watches the input the window system delivers to a web view and to the
// widgets inside it (the engine puts the one that takes the input there,
// and may change it). A page's script cannot make such input: its clicks
// and key events stay inside the renderer and never reach these widgets.
// Each press allows one download that starts within a few seconds.
class UserGesture : public QObject {
    Q_OBJECT
public:
    explicit UserGesture(QWidget *view);

    // A command the user gave outside the page (the owner's menu): the same
    // as a press in it.
    void grant();
    // True, once, when a press came a moment ago: the download it allows.
    bool take();

    // A download may start this long after the press that asked for it: the
    // server's answer to a link must come first.
    static constexpr int kWindowMs = 5000;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void watch(QObject *object);

    QElapsedTimer m_since; // invalid when no press is waiting
};

} // namespace web::engine
