// The word table's delegate: the mask flag's box, drawn and toggled in its cell, the shortened cell texts, and the edit boxes of word and translation.
#pragma once
#include <QPersistentModelIndex>
#include <QStyledItemDelegate>

namespace editor {

class WordTableDelegate : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit WordTableDelegate(QObject *parent = nullptr);

    // The flag's box in a cell of column "Маска" (the cell without its grid
    // lines): 13 x 13 pixels at the top of the cell, centred across it.
    static QRect maskBoxRect(const QRect &cell);
    // True between a left press on a box and the release that toggles it.
    bool isPressingBox() const { return m_pressedBox.isValid(); }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // A left click on a box toggles that row's flag: the press arms the box,
    // the release over the same box toggles it.
    bool editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                     const QModelIndex &index) override;

    // The edit box of a word or translation: a flat line edit that stores
    // every change in its cell at once.
    QWidget *createEditor(QWidget *parent, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    void setEditorData(QWidget *editor, const QModelIndex &index) const override;
    void setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const override;
    void updateEditorGeometry(QWidget *editor, const QStyleOptionViewItem &option,
                              const QModelIndex &index) const override;

protected:
    void initStyleOption(QStyleOptionViewItem *option, const QModelIndex &index) const override;
    // Enter and Esc in an edit box end the editing; nothing else does.
    bool eventFilter(QObject *object, QEvent *event) override;

private:
    QPersistentModelIndex m_pressedBox;
    mutable bool m_storing = false; // a box's text is going into its cell
};

} // namespace editor
