// The editor's item lists: the tool bar's buttons, the word table's columns and the tag menu's snippets.
#pragma once
#include <QString>
#include <QStringList>
#include <vector>

namespace editor {

// The tool bar's item list, one item per CR LF line: "-" is a separator,
// a leading "^" makes a drop-down button (the "^" is not shown), anything
// else is a push button. Positions count separators too.
enum class ToolItemKind { Button, DropDown, Separator };
struct ToolItem {
    ToolItemKind kind = ToolItemKind::Button;
    QString caption;
};
std::vector<ToolItem> parseToolItems(const QString &list);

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
QString toolBarItems();
QString wordTableColumns();
// The tag menu's 18 snippets, in menu order.
QStringList tagMenuItems();

} // namespace editor
