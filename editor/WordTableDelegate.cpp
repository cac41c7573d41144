// The word table's delegate: the mask flag's box, drawn and toggled in its cell, the shortened cell texts, and the edit boxes of word and translation.
#include "editor/WordTableDelegate.h"

#include "editor/WordTableModel.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <limits>

namespace editor {

namespace {

constexpr int kBoxSide = 13;
// The bytes of the cell after what an edit box holds, kept on the box.
const char *const kTailBytes = "tailBytes";

} // namespace

WordTableDelegate::WordTableDelegate(QObject *parent) : QStyledItemDelegate(parent) {}

QRect WordTableDelegate::maskBoxRect(const QRect &cell)
{
    return QRect(cell.left() + (cell.width() - kBoxSide) / 2, cell.top(), kBoxSide, kBoxSide);
}

void WordTableDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    if (index.column() != ColMask) {
        QStyledItemDelegate::paint(painter, option, index);
        return;
    }
    // The cell as every other (selection, focus), then the box: a thin frame
    // and, for a set flag, a tick.
    QStyleOptionViewItem cell = option;
    initStyleOption(&cell, index);
    cell.features &= ~QStyleOptionViewItem::HasCheckIndicator;
    cell.text.clear();
    const QWidget *view = option.widget;
    QStyle *style = view ? view->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &cell, painter, view);

    const QRect box = maskBoxRect(option.rect);
    const QPalette &pal = option.palette;
    painter->save();
    painter->fillRect(box, pal.color(QPalette::Base));
    painter->setPen(pal.color(QPalette::Dark));
    painter->drawRect(box.adjusted(0, 0, -1, -1));
    if (index.data(Qt::CheckStateRole).toInt() == Qt::Checked) {
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(pal.color(QPalette::Text), 1.6));
        painter->translate(box.topLeft());
        const QPointF tick[] = {{3.0, 6.5}, {5.5, 9.0}, {10.0, 3.5}};
        painter->drawPolyline(tick, 3);
    }
    painter->restore();
}

void WordTableDelegate::initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // No letter is narrower than two pixels, so the letters past half the
    // cell's width never show; laying them out would only cost time.
    if (option->rect.isEmpty())
        return;
    qsizetype fits = option->rect.width() / 2 + 2;
    if (option->text.size() <= fits)
        return;
    if (option->text.at(fits - 1).isHighSurrogate())
        --fits;
    option->text.truncate(fits);
    option->text += QChar(0x2026); // "…": elided as the whole text would be
}

bool WordTableDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                    const QModelIndex &index)
{
    switch (event->type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick: {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton || index.column() != ColMask ||
            !maskBoxRect(option.rect).contains(e->position().toPoint()))
            return false;
        m_pressedBox = index;
        return true;
    }
    case QEvent::MouseButtonRelease: {
        const auto *e = static_cast<QMouseEvent *>(event);
        if (e->button() != Qt::LeftButton || !m_pressedBox.isValid())
            return false;
        const bool onTheBox = index == m_pressedBox && maskBoxRect(option.rect).contains(e->position().toPoint());
        m_pressedBox = QPersistentModelIndex();
        if (onTheBox) {
            const bool set = index.data(Qt::CheckStateRole).toInt() == Qt::Checked;
            model->setData(index, set ? Qt::Unchecked : Qt::Checked, Qt::CheckStateRole);
        }
        return true;
    }
    default: return false;
    }
}

QWidget *WordTableDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &, const QModelIndex &) const
{
    auto *box = new QLineEdit(parent);
    box->setFrame(false);
    box->setStyleSheet(QStringLiteral("QLineEdit { border: 1px solid palette(dark); padding: 0px; }"));
    // A cell may be longer than a line edit holds by default (32 767).
    box->setMaxLength(std::numeric_limits<int>::max());
    // Every change, each key included, goes into the cell at once.
    auto *self = const_cast<WordTableDelegate *>(this);
    connect(box, &QLineEdit::textChanged, self, [self, box] { emit self->commitData(box); });
    return box;
}

void WordTableDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const
{
    auto *box = qobject_cast<QLineEdit *>(editor);
    if (!box || m_storing)
        return; // the box already holds what its cell just took from it
    const QSignalBlocker quiet(box);
    box->setText(index.data(EditHeadRole).toString());
    box->setProperty(kTailBytes, index.data(TailBytesRole));
}

void WordTableDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const
{
    auto *box = qobject_cast<QLineEdit *>(editor);
    if (!box)
        return;
    m_storing = true;
    const qulonglong tail = box->property(kTailBytes).toULongLong();
    auto *rows = qobject_cast<WordTableModel *>(model);
    if (rows && tail > 0)
        rows->setCellHead(index.row(), index.column(), box->text(), size_t(tail));
    else
        model->setData(index, box->text(), Qt::EditRole);
    m_storing = false;
}

void WordTableDelegate::updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                                             const QModelIndex &) const
{
    // Over the cell and its grid lines: from one pixel above the row to the
    // line below it, across the whole column.
    const QRect &cell = option.rect;
    editor->setGeometry(cell.left(), cell.top() - 1, cell.width() + 1, cell.height() + 2);
}

bool WordTableDelegate::eventFilter(QObject *object, QEvent *event)
{
    if (event->type() != QEvent::KeyPress)
        return false; // losing the focus, Tab and the rest belong to the box
    switch (static_cast<QKeyEvent *>(event)->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Escape:
        emit closeEditor(static_cast<QWidget *>(object), QAbstractItemDelegate::NoHint);
        return true; // the table behind must not take it as a new edit request
    default: return false;
    }
}

} // namespace editor
