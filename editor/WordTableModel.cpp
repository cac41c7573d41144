// The word table's rows as a table model: number, mask flag, word and translation of each row.
#include "editor/WordTableModel.h"

namespace editor {

namespace {

// True when Windows-1251 holds every letter of the text.
bool fitsCp1251(const QString &text)
{
    bool lossless = true;
    files::toCp1251(text, &lossless);
    return lossless;
}

// The byte length of the first `chars` characters of a cell.
size_t prefixBytes(std::string_view bytes, size_t chars, files::TextEncoding enc)
{
    if (enc == files::TextEncoding::Cp1251)
        return std::min(bytes.size(), chars);
    size_t n = 0;
    for (size_t i = 0; i < bytes.size(); ++i) {
        if ((static_cast<unsigned char>(bytes[i]) & 0xC0) == 0x80)
            continue; // inside a character
        if (n == chars)
            return i;
        ++n;
    }
    return bytes.size();
}

} // namespace

WordTableModel::WordTableModel(QObject *parent)
    : QAbstractTableModel(parent), m_columns(parseColumns(wordTableColumns()))
{}

int WordTableModel::rowCount(const QModelIndex &parent) const { return parent.isValid() ? 0 : int(m_rows.size()); }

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

const std::string *WordTableModel::cellBytes(int row, int column) const
{
    if (row < 0 || row >= size())
        return nullptr;
    const dictionary::Row &r = m_rows[size_t(row)];
    if (column == ColWord)
        return &r.word;
    if (column == ColTranslation)
        return &r.translation;
    return nullptr;
}

QVariant WordTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return {};
    const int row = index.row(), column = index.column();
    switch (role) {
    case Qt::DisplayRole:
        if (cellBytes(row, column))
            return shownText(row, column);
        return column == ColMask ? QVariant() : QVariant(cellText(row, column));
    case Qt::EditRole: return column == ColMask ? QVariant() : QVariant(cellText(row, column));
    case Qt::CheckStateRole:
        if (column == ColMask)
            return int(flag(row) ? Qt::Checked : Qt::Unchecked);
        return {};
    case Qt::TextAlignmentRole: return alignment(column);
    case EditHeadRole:
    case TailBytesRole:
        if (const std::string *bytes = cellBytes(row, column)) {
            const size_t head = prefixBytes(*bytes, kEditChars, m_format.encoding);
            if (role == TailBytesRole)
                return qulonglong(bytes->size() - head);
            return decoded(std::string_view(*bytes).substr(0, head));
        }
        return {};
    default: return {};
    }
}

bool WordTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (!index.isValid() || index.row() >= size())
        return false;
    if (role == Qt::CheckStateRole && index.column() == ColMask) {
        setFlag(index.row(), value.toInt() == Qt::Checked);
        return true;
    }
    if (role == Qt::EditRole && cellBytes(index.row(), index.column())) {
        setCellText(index.row(), index.column(), value.toString());
        return true;
    }
    return false;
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
    const Qt::ItemFlags plain = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    switch (index.column()) {
    case ColMask: return plain | Qt::ItemIsUserCheckable;
    case ColWord:
    case ColTranslation: return plain | Qt::ItemIsEditable;
    default: return plain;
    }
}

QString WordTableModel::decoded(std::string_view bytes) const { return files::decode(bytes, m_format.encoding); }

const QString &WordTableModel::shownText(int row, int column) const
{
    Shown &s = m_shown[size_t(row * 2 + (column == ColTranslation)) % m_shown.size()];
    if (s.row == row && s.column == column)
        return s.text;
    const std::string_view bytes = *cellBytes(row, column);
    const size_t n = prefixBytes(bytes, kShownChars, m_format.encoding);
    s.row = row;
    s.column = column;
    s.text = decoded(bytes.substr(0, n));
    if (n < bytes.size())
        s.text += QChar(0x2026); // "…": the cell goes on
    return s.text;
}

void WordTableModel::forgetShown() const
{
    for (Shown &s : m_shown) {
        s.row = -1;
        s.text = QString();
    }
}

void WordTableModel::forgetShown(int row, int column) const
{
    Shown &s = m_shown[size_t(row * 2 + (column == ColTranslation)) % m_shown.size()];
    if (s.row == row && s.column == column) {
        s.row = -1;
        s.text = QString();
    }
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

void WordTableModel::cellChanged(int row, int column)
{
    forgetShown(row, column);
    const QModelIndex i = index(row, column);
    emit dataChanged(i, i,
                     column == ColMask ? QList<int>{Qt::CheckStateRole} : QList<int>{Qt::DisplayRole, Qt::EditRole});
}

void WordTableModel::setCellText(int row, int column, const QString &text)
{
    if (row < 0 || row >= size())
        return;
    dictionary::Row &r = m_rows[size_t(row)];
    switch (column) {
    case ColMask: r.flag = text == u"+"; break;
    case ColWord: r.word = typed(text); break;
    case ColTranslation: r.translation = typed(text); break;
    default: return;
    }
    cellChanged(row, column);
}

void WordTableModel::setCellHead(int row, int column, const QString &head, size_t tailBytes)
{
    if (!cellBytes(row, column))
        return;
    if (m_format.encoding == files::TextEncoding::Cp1251 && !fitsCp1251(head)) {
        // The tail's bytes change with the encoding: the whole cell is set anew.
        const std::string &cell = *cellBytes(row, column);
        const QString tail = decoded(std::string_view(cell).substr(cell.size() - std::min(tailBytes, cell.size())));
        setCellText(row, column, head + tail);
        return;
    }
    dictionary::Row &r = m_rows[size_t(row)];
    std::string &cell = column == ColWord ? r.word : r.translation;
    tailBytes = std::min(tailBytes, cell.size());
    // In place: a key typed into the head of a long cell moves its tail
    // within the cell rather than copying it to new memory.
    cell.replace(0, cell.size() - tailBytes, dictionary::typedText(head, m_format.encoding));
    cellChanged(row, column);
}

bool WordTableModel::flag(int row) const { return row >= 0 && row < size() && m_rows[size_t(row)].flag; }

void WordTableModel::setFlag(int row, bool on) { setCellText(row, ColMask, on ? QStringLiteral("+") : QString()); }

void WordTableModel::addRow(const QString &text)
{
    dictionary::Row r;
    if (!text.isEmpty()) {
        const QStringList pieces = text.split(u'\t');
        r.flag = pieces.value(ColMask) == u"+";
        r.word = typed(pieces.value(ColWord));
        r.translation = typed(pieces.value(ColTranslation));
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
    forgetShown(); // the rows below moved up
    endRemoveRows();
    return true;
}

void WordTableModel::clearRows()
{
    beginResetModel();
    dictionary::Rows().swap(m_rows);
    m_numbered = 0;
    forgetShown();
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
    forgetShown();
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
    forgetShown();
    if (lines->size() > m_rows.size()) {
        beginInsertRows({}, before, int(lines->size()) - 1);
        dictionary::joinHalf(m_rows, *lines, halfOf(column));
        endInsertRows();
    } else {
        dictionary::joinHalf(m_rows, *lines, halfOf(column));
    }
    if (before > 0)
        emit dataChanged(index(0, ColMask), index(before - 1, ColTranslation),
                         {Qt::DisplayRole, Qt::EditRole, Qt::CheckStateRole});
}

std::string WordTableModel::maskBytes(const QString &mask) const
{
    return dictionary::typedText(mask, m_format.encoding);
}

void WordTableModel::makeRoomFor(const QString &text)
{
    if (m_format.encoding != files::TextEncoding::Cp1251 || fitsCp1251(text))
        return;
    dictionary::convertRows(m_rows, files::TextEncoding::Cp1251, files::TextEncoding::Utf8);
    m_format.encoding = files::TextEncoding::Utf8;
    m_format.bom = false;
    forgetShown();
    if (!m_rows.empty())
        emit dataChanged(index(0, ColWord), index(size() - 1, ColTranslation), {Qt::DisplayRole, Qt::EditRole});
}

std::string WordTableModel::typed(const QString &text)
{
    makeRoomFor(text);
    return dictionary::typedText(text, m_format.encoding);
}

} // namespace editor
