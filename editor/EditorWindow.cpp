// The dictionary editor window, with its tool bar, word table and mask field.
#include "editor/EditorWindow.h"

#include "editor/ItemLists.h"
#include "editor/WordTablePanel.h"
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

namespace editor {

using platform::wire;

static const QString kPersist = QStringLiteral("left=eLeft\r\ntop=eTop\r\nwidth=eWidth\r\nheight=eHeight");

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

EditorWindow::EditorWindow(QWidget *owner, bool buildNow) : QWidget(owner, Qt::Window)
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

void EditorWindow::buildContents()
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
    panel = new WordTablePanel(this);
    column->addWidget(panel, 1);

    const auto items = parseToolItems(toolBarItems());
    for (size_t i = 0; i < items.size(); ++i) {
        const int position = int(i);
        if (items[i].kind == ToolItemKind::Separator) {
            toolBar->addSeparator();
            toolButtons.push_back(nullptr);
            continue;
        }
        QToolButton *b;
        if (items[i].kind == ToolItemKind::DropDown) {
            auto *d = new DropDownToolButton(toolBar);
            wire(d, &DropDownToolButton::arrowClicked, panel,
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

EditorWindow::~EditorWindow()
{
    platform::savePersistence(this, kPersist, QStringLiteral("Форма"));
}

void EditorWindow::setVisible(bool visible)
{
    if (visible)
        buildContents();
    QWidget::setVisible(visible);
}

void EditorWindow::doShow()
{
    doShowEditor();
}

void EditorWindow::doShowEditor()
{
    QWidget *active = QApplication::activeWindow();
    if (active != this)
        m_previous = active;
    show();
    raise();
    activateWindow();
}

void EditorWindow::doShowEditor(int value)
{
    if (value == 0)
        hideEditor();
    else
        doShowEditor();
}

void EditorWindow::hideEditor()
{
    hide();
    if (m_previous && m_previous->isVisible())
        m_previous->activateWindow();
    m_previous = nullptr;
}

void EditorWindow::closeEvent(QCloseEvent *e)
{
    // Closing only hides: rows, mask and editing stay for the next showing.
    e->ignore();
    hideEditor();
}

} // namespace editor
