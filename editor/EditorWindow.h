// The dictionary editor window, with its tool bar, word table and mask field.
#pragma once
#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <vector>

class QToolBar;
namespace editor {
class WordTablePanel;
}

namespace editor {

// A tool bar button with a separate arrow part: a press on the arrow raises
// arrowClicked instead of a click.
class DropDownToolButton : public QToolButton {
    Q_OBJECT
public:
    explicit DropDownToolButton(QWidget *parent = nullptr);
    QRect arrowRect() const;

signals:
    void arrowClicked();

protected:
    void mousePressEvent(QMouseEvent *e) override;
};

} // namespace editor

namespace editor {

class EditorWindow : public QWidget {
    Q_OBJECT
public:
    // With `buildNow` false the tool bar and the table are made when the
    // window is first shown: the main window makes the editor at start, and a
    // table nobody opens then costs nothing.
    explicit EditorWindow(QWidget *owner, bool buildNow = true);
    ~EditorWindow() override;

    // Makes the tool bar, the table and all inside it, once.
    void buildContents();
    void setVisible(bool visible) override;

    QToolBar *toolBar = nullptr;
    // The tool bar's buttons by item position; nullptr at the separators.
    std::vector<QToolButton *> toolButtons;
    WordTablePanel *panel = nullptr;

public slots:
    // Shows the window and brings it to the front (the "Редактор" button).
    void doShow();
    // No value or any value but 0 shows the window; 0 hides it.
    void doShowEditor();
    void doShowEditor(int value);

protected:
    void closeEvent(QCloseEvent *e) override;

private:
    void hideEditor();
    QPointer<QWidget> m_previous; // the window that was active when the editor was shown
};

} // namespace editor
