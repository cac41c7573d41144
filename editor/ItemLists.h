// The editor's item lists: the word table's columns and the tag menu's snippets.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace editor {

// A column description, one column per CR LF line:
// caption=width=image=alignment. The width is 80 when missing or empty;
// the alignment is 0 left, 1 right, 2 centre, and left when missing.
enum class ColumnAlign { Left = 0, Right = 1, Centre = 2 };
struct ColumnInfo {
    QString caption;
    int width = 80;
    ColumnAlign align = ColumnAlign::Left;
};
std::vector<ColumnInfo> parseColumns(const QString &description);

// The lists of the editor.
QString wordTableColumns();
// The tag menu's 18 snippets, in menu order.
QStringList tagMenuItems();

} // namespace editor
