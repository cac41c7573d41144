// The editor's word table: a report-style table of four columns over the plain rows of WordTableModel, with its row being edited in place.
#pragma once
#include "editor/WordTableModel.h"

#include <QPersistentModelIndex>
#include <QPointer>
#include <QTableView>

class QLineEdit;

namespace editor {

class WordTableDelegate;

// A single-row-selection table with a grid and no sorting. Its delegate
// draws the mask flags and toggles them on a click. Enter, F2 or a left
// double-click opens edit boxes over the word and the translation of the
// selected row; Esc, an arrow key, a left press in the table, a scroll the
// user makes, or Enter or Esc in a box ends that editing. The boxes stay
// with their row when rows come or go above it, and close with it.
class WordTable : public QTableView {
    Q_OBJECT
public:
    explicit WordTable(QWidget *parent = nullptr);

    WordTableModel *rows() const { return m_model; }
    WordTableDelegate *delegate() const { return m_delegate; }
    // The selected row, -1 when none.
    int selectedRow() const;
    int rowPixelHeight() const;
    // The flag's box of a row, in viewport coordinates.
    QRect maskBoxRect(int row) const;

    // The row being edited in place, -1 when none; its two boxes (nullptr
    // when no row is being edited).
    int editRow() const;
    QLineEdit *wordEditor() const;
    QLineEdit *translationEditor() const;
    // The boxes follow this widget when Tab moves the focus.
    void setEditorsTabAfter(QWidget *previous);

public slots:
    void addRow();
    void deleteRow(int row);
    void clearRows();
    // Opens the boxes over the selected row, the keyboard focus in the one
    // under the mouse pointer (neither when the pointer is left of the word).
    void beginEdit();
    void endEdit();

signals:
    // A row was added or deleted, or the rows cleared.
    void rowsChanged();
    // Delete on a selected row: it is to go, once the user agrees.
    void deleteRequested();

protected:
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseReleaseEvent(QMouseEvent *e) override;
    void mouseMoveEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

protected slots:
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void rowsAboutToBeRemoved(const QModelIndex &parent, int start, int end) override;
    void dataChanged(const QModelIndex &topLeft, const QModelIndex &bottomRight,
                     const QList<int> &roles = QList<int>()) override;

private:
    QLineEdit *editorIn(int column) const;
    // Hands a mouse event on a flag's box to the delegate; false when it is
    // not about a box.
    bool sendToMaskBox(QMouseEvent *e);

    WordTableModel *m_model;
    WordTableDelegate *m_delegate;
    QPersistentModelIndex m_editRow; // column "Слово" of the row being edited
    QPointer<QWidget> m_tabBefore;
    bool m_ending = false;
};

} // namespace editor
