// The dictionary editor window, with its tool bar, word table and mask field.
#include "editor/hiChildForm_E3D4FC.h"

#include "editor/ItemLists.h"
#include "editor/hiChildPanel_E3FB90.h"
#include "platform/EventGate.h"
#include "platform/Fonts.h"
#include "platform/Persistence.h"
#include "platform/ProgramIcon.h"

#include <QApplication>
#include <QCloseEvent>
#include <QIcon>
#include <QMenu>
#include <QMouseEvent>
#include <QStyle>
#include <QStyleOptionToolButton>
#include <QToolBar>
#include <QVBoxLayout>

using platform::wire;

static const QString kPersist = QStringLiteral("left=eLeft\r\ntop=eTop\r\nwidth=eWidth\r\nheight=eHeight");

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

TClassChildForm_E3D4FC::TClassChildForm_E3D4FC(QWidget *owner, bool buildNow) : QWidget(owner, Qt::Window)
{
    // 1. The form, hidden, at its built-in place or where it was left.
    setWindowTitle(QStringLiteral("Редактор словарей"));
    setWindowIcon(platform::programIcon());
    setFont(platform::msSansSerif(8));
    hide();
    move(35, 105);
    resize(570, 300);
    platform::loadPersistence(this, kPersist, QStringLiteral("Форма"));
    if (buildNow)
        buildContents();
}

void TClassChildForm_E3D4FC::buildContents()
{
    if (panel)
        return;
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);

    // 3. The tool bar: flat text buttons that never take the keyboard focus.
    toolBar = new QToolBar(this);
    toolBar->setFont(platform::msSansSerif(8));
    toolBar->setMovable(false);
    toolBar->setFloatable(false);
    toolBar->setFocusPolicy(Qt::NoFocus);
    toolBar->setToolButtonStyle(Qt::ToolButtonTextOnly);
    column->addWidget(toolBar);

    // 4. The word table panel, with everything inside it.
    panel = new TClassChildPanel_E3FB90(this);
    column->addWidget(panel, 1);

    const auto items = editor::parseToolItems(editor::toolBarItems());
    for (size_t i = 0; i < items.size(); ++i) {
        const int position = int(i);
        if (items[i].kind == editor::ToolItemKind::Separator) {
            toolBar->addSeparator();
            toolButtons.push_back(nullptr);
            continue;
        }
        QToolButton *b;
        if (items[i].kind == editor::ToolItemKind::DropDown) {
            auto *d = new editor::DropDownToolButton(toolBar);
            wire(d, &editor::DropDownToolButton::arrowClicked, panel,
                 [this, position] { panel->doToolDropDown(position); });
            b = d;
        } else {
            b = new QToolButton(toolBar);
        }
        b->setText(items[i].caption);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
        wire(b, &QToolButton::clicked, panel, [this, position] { panel->doToolButton(position); });
        toolBar->addWidget(b);
        toolButtons.push_back(b);
    }
}

TClassChildForm_E3D4FC::~TClassChildForm_E3D4FC()
{
    platform::savePersistence(this, kPersist, QStringLiteral("Форма"));
}

void TClassChildForm_E3D4FC::setVisible(bool visible)
{
    if (visible)
        buildContents();
    QWidget::setVisible(visible);
}

void TClassChildForm_E3D4FC::doShow()
{
    doShowEditor();
}

void TClassChildForm_E3D4FC::doShowEditor()
{
    QWidget *active = QApplication::activeWindow();
    if (active != this)
        m_previous = active;
    show();
    raise();
    activateWindow();
}

void TClassChildForm_E3D4FC::doShowEditor(int value)
{
    if (value == 0)
        hideEditor();
    else
        doShowEditor();
}

void TClassChildForm_E3D4FC::hideEditor()
{
    hide();
    if (m_previous && m_previous->isVisible())
        m_previous->activateWindow();
    m_previous = nullptr;
}

void TClassChildForm_E3D4FC::closeEvent(QCloseEvent *e)
{
    // Closing only hides: rows, mask and editing stay for the next showing.
    e->ignore();
    hideEditor();
}
