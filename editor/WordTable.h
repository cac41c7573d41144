// The editor's word table: a report-style table of four columns over the plain rows of WordTableModel.
#pragma once
#include "editor/WordTableModel.h"

#include <QTableView>
#include <functional>

namespace editor {

// A single-row-selection table with a grid, no sorting and no editing of
// its own. It keeps a cell cursor and raises onEditRequest (Enter, F2, a
// left double-click) and onEditCancel (Esc, an arrow key, a left press, a
// scroll) before its normal handling of the key or mouse.
class WordTable : public QTableView {
    Q_OBJECT
public:
    explicit WordTable(QWidget *parent = nullptr);

    WordTableModel *rows() const { return m_model; }
    // Data point SelectedRow: the selected row, -1 when none.
    int selectedRow() const;
    // Data point ListControl.
    WordTable *listControl() { return this; }

    // What the overlay reads: the first visible row, the number of fully
    // visible rows, and a row's bounds in viewport coordinates (all sides 0
    // for a row that does not exist).
    int topIndex() const;
    int countPerPage() const;
    QRect rowBounds(int row) const;
    int rowPixelHeight() const;
    QPoint cellCursor() const { return m_cursor; }

    // The draw hook: called at the start of every paint of the table.
    std::function<void()> paintHook;

public slots:
    void doAddRow(const QString &text = QString());
    void doDeleteRow(int row);
    void doClearRows();

signals:
    void onTableChanged();
    // The cell under the cell cursor, relative to the table's parent.
    void onEditRequest(const QRect &cell);
    void onEditCancel();

protected:
    void paintEvent(QPaintEvent *e) override;
    void keyPressEvent(QKeyEvent *e) override;
    void mousePressEvent(QMouseEvent *e) override;
    void mouseDoubleClickEvent(QMouseEvent *e) override;

private:
    QRect cursorCell() const;
    WordTableModel *m_model;
    QPoint m_cursor; // column x, row y
};

} // namespace editor
