// The word table's rows as a table model: number, mask flag, word and translation of each row.
#pragma once
#include "dictionary/DictionaryRows.h"
#include "editor/ItemLists.h"

#include <QAbstractTableModel>
#include <array>

namespace editor {

// Column numbers of the word table.
enum Column { ColNumber = 0, ColMask = 1, ColWord = 2, ColTranslation = 3 };
// The half a column of words or translations is saved to and joined from.
dictionary::Half halfOf(Column column);

// Roles of the word and translation cells beyond Qt's own.
enum WordTableRole {
    // The part of the cell an edit box holds (QString): the whole text, or
    // its first WordTableModel::kEditChars characters when it is longer.
    EditHeadRole = Qt::UserRole + 1,
    // How many bytes of the cell follow that part (qulonglong).
    TailBytesRole,
};

// Plain rows behind the word table; the view asks only for the rows it
// shows, so a dictionary of a million lines costs no more to show than one
// of ten. Cells are bytes in the table's encoding; the view gets them decoded.
//
// Roles: DisplayRole is the text a cell shows, shortened to kShownChars
// characters and kept for the cells last shown, so a paint costs what is
// visible however long a cell is; EditRole is the whole text; column
// "Маска" has its flag as CheckStateRole.
class WordTableModel : public QAbstractTableModel {
    Q_OBJECT
public:
    // A cell shows at most this many characters, then "…".
    static constexpr int kShownChars = 1000;
    // An edit box holds at most this many characters of a cell: a line edit
    // lays out its whole text at every key, so a picture of 50 MB inside a
    // translation would take seconds per key. What follows stays as it is.
    static constexpr int kEditChars = 100000;

    explicit WordTableModel(QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;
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
    // Writes typed text in place of all but the last tailBytes bytes of a
    // word or translation (what an edit box holding the cell's head types).
    void setCellHead(int row, int column, const QString &head, size_t tailBytes);
    bool flag(int row) const;
    void setFlag(int row, bool on);

    // Appends one row built from a TAB-separated text (pieces go into the
    // columns from the left; the number column is not stored).
    void addRow(const QString &text = QString());
    // False (and nothing removed) when no row has that index.
    bool deleteRow(int row);
    void clearRows();

    // Replaces every row (a whole dictionary opened).
    void setRows(dictionary::Rows rows, const dictionary::TextFormat &format);
    // Joins a half-dictionary into one column.
    void joinHalf(const dictionary::HalfFile &half, Column column);
    // Bytes of a mask typed into the mask field, in the table's encoding.
    std::string maskBytes(const QString &mask) const;
    // A Windows-1251 table about to take text that code page cannot hold
    // (a typed "ü", say) becomes UTF-8, so every letter stays a letter.
    void makeRoomFor(const QString &text);
    QString decoded(std::string_view bytes) const;

public slots:
    // Column 0 reads 1..n from now on.
    void renumber();

private:
    // The cell text shown for a word or translation, from the kept ones
    // when it is there.
    const QString &shownText(int row, int column) const;
    void forgetShown() const;
    void forgetShown(int row, int column) const;
    const std::string *cellBytes(int row, int column) const;
    // Typed text as bytes of the table's encoding, after making room for it.
    std::string typed(const QString &text);
    void cellChanged(int row, int column);
    QVariant alignment(int column) const;

    std::vector<ColumnInfo> m_columns;
    dictionary::Rows m_rows;
    dictionary::TextFormat m_format;
    int m_numbered = 0; // rows 0..m_numbered-1 show their number

    // The shown texts of the cells last painted, one place per cell by its
    // row and column: enough for every visible cell of the largest window.
    struct Shown {
        int row = -1;
        int column = -1;
        QString text;
    };
    mutable std::array<Shown, 1024> m_shown;
};

} // namespace editor
