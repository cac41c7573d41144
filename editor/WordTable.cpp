// The editor's word table: a report-style table of four columns over the plain rows of WordTableModel.
#include "editor/WordTable.h"

#include "platform/Fonts.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QScrollBar>

namespace editor {

WordTable::WordTable(QWidget *parent) : QTableView(parent), m_model(new WordTableModel(this))
{
    setFont(platform::msSansSerif(8));
    setModel(m_model);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setEditTriggers(QAbstractItemView::NoEditTriggers);
    setShowGrid(true);
    setSortingEnabled(false);
    setWordWrap(false);
    setCornerButtonEnabled(false);
    setVerticalScrollMode(QAbstractItemView::ScrollPerItem);
    setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    setContextMenuPolicy(Qt::NoContextMenu);
    setTabKeyNavigation(false);

    // The selected row stays highlighted when the table has no focus.
    QPalette pal = palette();
    for (auto role : {QPalette::Highlight, QPalette::HighlightedText})
        pal.setColor(QPalette::Inactive, role, pal.color(QPalette::Active, role));
    setPalette(pal);

    QHeaderView *v = verticalHeader();
    v->hide();
    v->setSectionResizeMode(QHeaderView::Fixed);
    v->setMinimumSectionSize(1);
    v->setDefaultSectionSize(fontMetrics().height() + 3);

    QHeaderView *h = horizontalHeader();
    h->setSectionsClickable(false);
    h->setSectionsMovable(false);
    h->setSortIndicatorShown(false);
    h->setHighlightSections(false);
    h->setStretchLastSection(false);
    h->setSectionResizeMode(QHeaderView::Interactive);
    const auto &cols = m_model->columns();
    for (size_t c = 0; c < cols.size(); ++c)
        setColumnWidth(int(c), cols[c].width);

    // A scroll the user makes ends in-place editing; one that follows a
    // change of the rows does not.
    for (QScrollBar *bar : {verticalScrollBar(), horizontalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, [this] { emit onEditCancel(); });
}

int WordTable::selectedRow() const
{
    const QModelIndexList sel = selectionModel()->selectedRows();
    return sel.isEmpty() ? -1 : sel.first().row();
}

int WordTable::rowPixelHeight() const
{
    return verticalHeader()->defaultSectionSize();
}

int WordTable::topIndex() const
{
    const int r = rowAt(0);
    return r < 0 ? 0 : r;
}

int WordTable::countPerPage() const
{
    const int h = rowPixelHeight();
    return h > 0 ? viewport()->height() / h : 0;
}

QRect WordTable::rowBounds(int row) const
{
    if (row < 0 || row >= m_model->size())
        return QRect(QPoint(0, 0), QPoint(0, 0));
    const int left = -horizontalOffset();
    const int top = rowViewportPosition(row);
    // QRect's right and bottom are inclusive: the bounds end one short.
    return QRect(QPoint(left, top), QPoint(left + horizontalHeader()->length() - 1, top + rowHeight(row) - 1));
}

void WordTable::doAddRow(const QString &text)
{
    m_model->addRow(text);
    emit onTableChanged();
}

void WordTable::doDeleteRow(int row)
{
    m_model->deleteRow(row);
    emit onTableChanged();
}

void WordTable::doClearRows()
{
    m_model->clearRows();
    emit onTableChanged();
}

void WordTable::paintEvent(QPaintEvent *e)
{
    if (paintHook)
        paintHook();
    QTableView::paintEvent(e);
}

QRect WordTable::cursorCell() const
{
    QRect r = visualRect(m_model->index(m_cursor.y(), m_cursor.x()));
    if (parentWidget())
        r.moveTopLeft(viewport()->mapTo(parentWidget(), r.topLeft()));
    return r;
}

void WordTable::keyPressEvent(QKeyEvent *e)
{
    const int lastCol = m_model->columnCount() - 1;
    const int lastRow = std::max(0, m_model->size() - 1);
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2:
        emit onEditRequest(cursorCell());
        break;
    case Qt::Key_Left: m_cursor.setX(std::max(0, m_cursor.x() - 1)); emit onEditCancel(); break;
    case Qt::Key_Right: m_cursor.setX(std::min(lastCol, m_cursor.x() + 1)); emit onEditCancel(); break;
    case Qt::Key_Up: m_cursor.setY(std::max(0, m_cursor.y() - 1)); emit onEditCancel(); break;
    case Qt::Key_Down: m_cursor.setY(std::min(lastRow, m_cursor.y() + 1)); emit onEditCancel(); break;
    case Qt::Key_Escape: emit onEditCancel(); break;
    case Qt::Key_Delete: return; // rows go only through "Удалить" and "Очистить"
    default: break;
    }
    // Keys that scroll the table (Page Up, Home, ...) end editing as a scroll does.
    const int v = verticalScrollBar()->value(), h = horizontalScrollBar()->value();
    QTableView::keyPressEvent(e);
    if (verticalScrollBar()->value() != v || horizontalScrollBar()->value() != h) {
        switch (e->key()) {
        case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down: case Qt::Key_Escape: break;
        default: emit onEditCancel();
        }
    }
}

void WordTable::mousePressEvent(QMouseEvent *e)
{
    if (e->button() == Qt::LeftButton) {
        const QPoint p = e->position().toPoint();
        const int row = rowAt(p.y()), col = columnAt(p.x());
        if (row >= 0)
            m_cursor.setY(row);
        if (col >= 0)
            m_cursor.setX(col);
        emit onEditCancel();
    }
    QTableView::mousePressEvent(e);
}

void WordTable::mouseDoubleClickEvent(QMouseEvent *e)
{
    // The view may treat the second click as a fresh press (which ends
    // editing), so the request comes after its handling.
    QTableView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        emit onEditRequest(cursorCell());
}

} // namespace editor
