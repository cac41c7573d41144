// A tool bar button with a separate arrow part, as the editor's "Открыть" and "Сохранить как" have.
#pragma once
#include <QToolButton>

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
