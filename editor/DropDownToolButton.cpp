// A tool bar button with a separate arrow part, as the editor's "Открыть" and "Сохранить как" have.
#include "editor/DropDownToolButton.h"

#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>

namespace editor {

DropDownToolButton::DropDownToolButton(QWidget *parent) : QToolButton(parent)
{
    // The menu only makes the style draw the arrow part; it is never shown.
    setMenu(new QMenu(this));
    setPopupMode(QToolButton::MenuButtonPopup);
}

QRect DropDownToolButton::arrowRect() const
{
    QStyleOptionToolButton opt;
    initStyleOption(&opt);
    return style()->subControlRect(QStyle::CC_ToolButton, &opt, QStyle::SC_ToolButtonMenu, this);
}

void DropDownToolButton::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton && arrowRect().contains(e->position().toPoint())) {
        e->accept();
        emit arrowClicked();
        return;
    }
    QToolButton::mousePressEvent(e);
}

} // namespace editor
