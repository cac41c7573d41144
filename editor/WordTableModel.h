// The word table's rows as a table model: number, mask flag, word and translation of each row.
#pragma once
#include "dictionary/DictionaryRows.h"
#include "editor/ItemLists.h"

#include <QAbstractTableModel>

namespace editor {

// Column numbers of the word table.
enum Column { ColNumber = 0, ColMask = 1, ColWord = 2, ColTranslation = 3 };
// The half a column of words or translations is saved to and joined from.
dictionary::Half halfOf(Column column);

// Plain rows behind the word table; the view asks only for the rows it
// shows, so a dictionary of a million lines costs no more to show than one
// of ten. Cells are bytes in the table's encoding; the view gets them decoded.
class WordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    explicit WordTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation o, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    const std::vector<ColumnInfo> &columns() const { return m_columns; }
    const dictionary::Rows &rows() const { return m_rows; }
    int size() const { return int(m_rows.size()); }
    const dictionary::TextFormat &format() const { return m_format; }

    // Cell text as a person sees it; column 0 is the number written by
    // renumber(), column 1 "+" or empty. Out-of-range cells read empty.
    QString cellText(int row, int column) const;
    // Writes typed text into a cell (column 1: "+" sets the flag, anything
    // else clears it; column 0 is not stored). A row that does not exist
    // takes nothing.
    void setCellText(int row, int column, const QString &text);
    bool flag(int row) const;
    void setFlag(int row, bool on);

    // Appends one row built from a TAB-separated text (pieces go into the
    // columns from the left; the number column is not stored).
    void addRow(const QString &text = QString());
    // False (and nothing removed) when no row has that index.
    bool deleteRow(int row);
    void clearRows();
    // Column 0 reads 1..n from now on.
    void renumber();

    // Replaces every row (a whole dictionary opened).
    void setRows(dictionary::Rows rows, const dictionary::TextFormat &format);
    // Joins a half-dictionary into one column.
    void joinHalf(const dictionary::HalfFile &half, Column column);
    // Bytes of a mask typed into the mask field, in the table's encoding.
    std::string maskBytes(const QString &mask) const;
    QString decoded(std::string_view bytes) const;

private:
    QVariant alignment(int column) const;
    std::vector<ColumnInfo> m_columns;
    dictionary::Rows m_rows;
    dictionary::TextFormat m_format;
    int m_numbered = 0; // rows 0..m_numbered-1 show their number
};

} // namespace editor
