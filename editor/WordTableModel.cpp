// The word table's rows as a table model: number, mask flag, word and translation of each row.
#include "editor/WordTableModel.h"

namespace editor {

WordTableModel::WordTableModel(QObject *parent)
    : QAbstractTableModel(parent), m_columns(parseColumns(wordTableColumns()))
{
}

int WordTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int WordTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_columns.size());
}

QVariant WordTableModel::alignment(int column) const
{
    if (column < 0 || size_t(column) >= m_columns.size())
        return {};
    switch (m_columns[size_t(column)].align) {
    case ColumnAlign::Right: return int(Qt::AlignRight | Qt::AlignVCenter);
    case ColumnAlign::Centre: return int(Qt::AlignHCenter | Qt::AlignVCenter);
    case ColumnAlign::Left: break;
    }
    return int(Qt::AlignLeft | Qt::AlignVCenter);
}

QVariant WordTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    if (role == Qt::DisplayRole)
        return cellText(index.row(), index.column());
    if (role == Qt::TextAlignmentRole)
        return alignment(index.column());
    return {};
}

QVariant WordTableModel::headerData(int section, Qt::Orientation o, int role) const
{
    if (o != Qt::Horizontal || section < 0 || size_t(section) >= m_columns.size())
        return {};
    if (role == Qt::DisplayRole)
        return m_columns[size_t(section)].caption;
    if (role == Qt::TextAlignmentRole)
        return alignment(section);
    return {};
}

Qt::ItemFlags WordTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable; // cells are edited through the overlay's boxes
}

QString WordTableModel::decoded(std::string_view bytes) const
{
    return platform::decode(bytes, m_format.encoding);
}

QString WordTableModel::cellText(int row, int column) const
{
    if (row < 0 || row >= size())
        return {};
    const dictionary::Row &r = m_rows[size_t(row)];
    switch (column) {
    case ColNumber: return row < m_numbered ? QString::number(row + 1) : QString();
    case ColMask: return r.flag ? QStringLiteral("+") : QString();
    case ColWord: return decoded(r.word);
    case ColTranslation: return decoded(r.translation);
    default: return {};
    }
}

void WordTableModel::setCellText(int row, int column, const QString &text)
{
    if (row < 0 || row >= size())
        return;
    dictionary::Row &r = m_rows[size_t(row)];
    switch (column) {
    case ColMask: r.flag = text == u"+"; break;
    case ColWord: r.word = dictionary::typedText(text, m_format.encoding); break;
    case ColTranslation: r.translation = dictionary::typedText(text, m_format.encoding); break;
    default: return;
    }
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i, {Qt::DisplayRole});
}

bool WordTableModel::flag(int row) const
{
    return row >= 0 && row < size() && m_rows[size_t(row)].flag;
}

void WordTableModel::setFlag(int row, bool on)
{
    setCellText(row, ColMask, on ? QStringLiteral("+") : QString());
}

void WordTableModel::addRow(const QString &text)
{
    dictionary::Row r;
    if (!text.isEmpty()) {
        const QStringList pieces = text.split(u'\t');
        r.flag = pieces.value(ColMask) == u"+";
        r.word = dictionary::typedText(pieces.value(ColWord), m_format.encoding);
        r.translation = dictionary::typedText(pieces.value(ColTranslation), m_format.encoding);
    }
    beginInsertRows({}, size(), size());
    m_rows.push_back(std::move(r));
    endInsertRows();
}

bool WordTableModel::deleteRow(int row)
{
    if (row < 0 || row >= size())
        return false;
    beginRemoveRows({}, row, row);
    m_rows.erase(m_rows.begin() + row);
    m_numbered = std::min(m_numbered, size());
    endRemoveRows();
    return true;
}

void WordTableModel::clearRows()
{
    beginResetModel();
    dictionary::Rows().swap(m_rows);
    m_numbered = 0;
    endResetModel();
}

void WordTableModel::renumber()
{
    m_numbered = size();
    if (!m_rows.empty())
        emit dataChanged(index(0, ColNumber), index(size() - 1, ColNumber), {Qt::DisplayRole});
}

void WordTableModel::setRows(dictionary::Rows rows, const dictionary::TextFormat &format)
{
    beginResetModel();
    m_rows = std::move(rows);
    m_format = format;
    m_numbered = 0;
    endResetModel();
}

dictionary::Half halfOf(Column column)
{
    return column == ColWord ? dictionary::Half::Words : dictionary::Half::Translations;
}

void WordTableModel::joinHalf(const dictionary::HalfFile &half, Column column)
{
    const dictionary::TextFormat joined = dictionary::joinedFormat(m_rows, m_format, half.format);
    dictionary::convertRows(m_rows, m_format.encoding, joined.encoding);
    m_format = joined;

    const std::vector<std::string> *lines = &half.lines;
    std::vector<std::string> converted;
    if (half.format.encoding != joined.encoding) {
        converted.reserve(half.lines.size());
        for (const std::string &l : half.lines)
            converted.push_back(dictionary::convertText(l, half.format.encoding, joined.encoding));
        lines = &converted;
    }

    const int before = size();
    if (lines->size() > m_rows.size()) {
        beginInsertRows({}, before, int(lines->size()) - 1);
        dictionary::joinHalf(m_rows, *lines, halfOf(column));
        endInsertRows();
    } else {
        dictionary::joinHalf(m_rows, *lines, halfOf(column));
    }
    if (before > 0)
        emit dataChanged(index(0, ColMask), index(before - 1, ColTranslation), {Qt::DisplayRole});
}

std::string WordTableModel::maskBytes(const QString &mask) const
{
    return dictionary::typedText(mask, m_format.encoding);
}

} // namespace editor
