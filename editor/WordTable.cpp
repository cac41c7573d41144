// The editor's word table: a report-style table of four columns over the plain rows of WordTableModel, with its row being edited in place.
#include "editor/WordTable.h"

#include "desktop/Fonts.h"
#include "editor/WordTableDelegate.h"

#include <QCursor>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScrollBar>

namespace editor {

WordTable::WordTable(QWidget *parent)
    : QTableView(parent), m_model(new WordTableModel(this)), m_delegate(new WordTableDelegate(this))
{
    setFont(desktop::msSansSerif(8));
    setModel(m_model);
    setItemDelegate(m_delegate);
    setSelectionBehavior(QAbstractItemView::SelectRows);
    setSelectionMode(QAbstractItemView::SingleSelection);
    // Editing starts from the keys and the double click below, over the
    // whole row at once.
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
        connect(bar, &QAbstractSlider::actionTriggered, this, &WordTable::endEdit);
    // A new dictionary or an emptied table takes every row, and its editing.
    connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, &WordTable::endEdit);
}

int WordTable::selectedRow() const
{
    const QModelIndexList sel = selectionModel()->selectedRows();
    return sel.isEmpty() ? -1 : sel.first().row();
}

int WordTable::rowPixelHeight() const { return verticalHeader()->defaultSectionSize(); }

QRect WordTable::maskBoxRect(int row) const
{
    const QRect cell = visualRect(m_model->index(row, ColMask));
    return cell.isValid() ? WordTableDelegate::maskBoxRect(cell) : QRect();
}

void WordTable::addRow()
{
    m_model->addRow();
    emit rowsChanged();
    // The new row is the selected one, so Enter or a letter edits it.
    endEdit();
    selectRow(m_model->size() - 1);
    scrollTo(m_model->index(m_model->size() - 1, ColWord));
}

void WordTable::deleteRow(int row)
{
    m_model->deleteRow(row);
    emit rowsChanged();
}

void WordTable::clearRows()
{
    m_model->clearRows();
    emit rowsChanged();
}

// ---- editing in place ----

int WordTable::editRow() const { return m_editRow.isValid() ? m_editRow.row() : -1; }

QLineEdit *WordTable::editorIn(int column) const
{
    if (!m_editRow.isValid())
        return nullptr;
    return qobject_cast<QLineEdit *>(indexWidget(m_model->index(m_editRow.row(), column)));
}

QLineEdit *WordTable::wordEditor() const { return editorIn(ColWord); }

QLineEdit *WordTable::translationEditor() const { return editorIn(ColTranslation); }

void WordTable::setEditorsTabAfter(QWidget *previous) { m_tabBefore = previous; }

void WordTable::beginEdit()
{
    const int row = selectedRow();
    if (row != editRow() || !wordEditor() || !translationEditor()) {
        endEdit();
        if (row < 0)
            return; // no row: nothing to edit, and nothing typed goes astray
        m_editRow = m_model->index(row, ColWord);
        openPersistentEditor(m_model->index(row, ColWord));
        openPersistentEditor(m_model->index(row, ColTranslation));
        if (m_tabBefore)
            setTabOrder(m_tabBefore, wordEditor());
        setTabOrder(wordEditor(), translationEditor());
        // The view selects an editor's text; these boxes open with the caret
        // after it, so typing adds to the cell rather than replacing it.
        for (QLineEdit *box : {wordEditor(), translationEditor()})
            box->end(false);
    }

    const int x = viewport()->mapFromGlobal(QCursor::pos()).x();
    const int wordLeft = columnViewportPosition(ColWord);
    const int translationLeft = columnViewportPosition(ColTranslation);
    if (x >= wordLeft && x < translationLeft)
        wordEditor()->setFocus(Qt::MouseFocusReason);
    else if (x >= translationLeft)
        translationEditor()->setFocus(Qt::MouseFocusReason);
}

void WordTable::endEdit()
{
    if (m_ending)
        return;
    if (!m_editRow.isValid()) {
        m_editRow = QPersistentModelIndex();
        return;
    }
    m_ending = true;
    QWidget *focused = window()->focusWidget();
    const bool hadFocus = focused && (focused == wordEditor() || focused == translationEditor());
    const int row = m_editRow.row();
    m_editRow = QPersistentModelIndex();
    for (int column : {ColWord, ColTranslation})
        closePersistentEditor(m_model->index(row, column));
    // The keyboard goes back to the table rather than to whatever follows
    // the closed boxes.
    if (hadFocus)
        setFocus(Qt::OtherFocusReason);
    m_ending = false;
}

void WordTable::closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint)
{
    if (!m_ending && editor && (editor == wordEditor() || editor == translationEditor())) {
        endEdit(); // Enter or Esc in one box closes both
        return;
    }
    QTableView::closeEditor(editor, hint);
}

void WordTable::rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end)
{
    // The boxes go with their row; below a removed row they move up with it.
    if (m_editRow.isValid() && m_editRow.row() >= start && m_editRow.row() <= end)
        endEdit();
    QTableView::rowsAboutToBeRemoved(parent, start, end);
}

void WordTable::dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight, const QList<int> &roles)
{
    QTableView::dataChanged(topLeft, bottomRight, roles);
    // The view refreshes a box whose one cell changed; a half joined into
    // the table changes whole columns, and the boxes show that too.
    if (topLeft == bottomRight || !m_editRow.isValid())
        return;
    const int row = m_editRow.row();
    if (row < topLeft.row() || row > bottomRight.row())
        return;
    for (int column : {ColWord, ColTranslation})
        if (column >= topLeft.column() && column <= bottomRight.column())
            if (QLineEdit *box = editorIn(column))
                m_delegate->setEditorData(box, m_model->index(row, column));
}

// ---- keys and the mouse ----

void WordTable::keyPressEvent(QKeyEvent *e)
{
    switch (e->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_F2: beginEdit(); break;
    case Qt::Key_Left:
    case Qt::Key_Right:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_Escape: endEdit(); break;
    case Qt::Key_Delete:
        // As "Удалить", with its question.
        if (selectedRow() >= 0)
            emit deleteRequested();
        return;
    case Qt::Key_Space:
        // Space on a selected row sets or clears its "Маска" flag, as a
        // click on its box does.
        if (e->modifiers() == Qt::NoModifier && selectedRow() >= 0 && editRow() != selectedRow()) {
            m_model->setFlag(selectedRow(), !m_model->flag(selectedRow()));
            return;
        }
        break;
    default:
        // A letter typed on a selected row starts editing its word with it.
        if (!e->text().isEmpty() && e->text().at(0).isPrint() &&
            !(e->modifiers() & (Qt::ControlModifier | Qt::AltModifier | Qt::MetaModifier)) && selectedRow() >= 0 &&
            editRow() != selectedRow()) {
            beginEdit();
            if (QLineEdit *box = wordEditor()) {
                box->setFocus(Qt::OtherFocusReason);
                box->insert(e->text());
                return;
            }
        }
        break;
    }
    // Keys that scroll the table (Page Up, Home, ...) end editing as a scroll does.
    const int v = verticalScrollBar()->value(), h = horizontalScrollBar()->value();
    QTableView::keyPressEvent(e);
    if (verticalScrollBar()->value() != v || horizontalScrollBar()->value() != h)
        endEdit();
}

bool WordTable::sendToMaskBox(QMouseEvent *e)
{
    const QModelIndex index = indexAt(e->position().toPoint());
    if (e->type() != QEvent::MouseButtonRelease && index.column() != ColMask)
        return false;
    QStyleOptionViewItem option;
    initViewItemOption(&option);
    option.rect = visualRect(index);
    return m_delegate->editorEvent(e, m_model, option, index);
}

void WordTable::mousePressEvent(QMouseEvent *e)
{
    // A click on a flag's box is the box's alone: the selection and any
    // editing stay as they are.
    if (sendToMaskBox(e))
        return;
    if (e->button() == Qt::LeftButton)
        endEdit();
    QTableView::mousePressEvent(e);
}

void WordTable::mouseReleaseEvent(QMouseEvent *e)
{
    if (sendToMaskBox(e))
        return;
    QTableView::mouseReleaseEvent(e);
}

void WordTable::mouseMoveEvent(QMouseEvent *e)
{
    if (m_delegate->isPressingBox())
        return; // a press on a box selects no rows on its way
    QTableView::mouseMoveEvent(e);
}

void WordTable::mouseDoubleClickEvent(QMouseEvent *e)
{
    // A quick second click on a box toggles it again.
    if (sendToMaskBox(e))
        return;
    // The view may treat the second click as a fresh press (which ends
    // editing), so the editing starts after its handling.
    QTableView::mouseDoubleClickEvent(e);
    if (e->button() == Qt::LeftButton)
        beginEdit();
}

} // namespace editor
