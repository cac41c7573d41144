// The editor's item lists: the word table's columns and the tag menu's snippets.
#include "editor/ItemLists.h"

namespace editor {

static QStringList crlfLines(const QString &list) { return list.split(QStringLiteral("\r\n")); }

std::vector<ColumnInfo> parseColumns(const QString &description)
{
    std::vector<ColumnInfo> cols;
    for (const QString &line : crlfLines(description)) {
        const QStringList f = line.split(u'=');
        ColumnInfo c;
        c.caption = f.value(0);
        bool ok = false;
        const int w = f.value(1).toInt(&ok);
        if (ok)
            c.width = w;
        const int a = f.value(3).toInt(&ok);
        if (ok && a >= 0 && a <= 2)
            c.align = ColumnAlign(a);
        cols.push_back(c);
    }
    return cols;
}

QString wordTableColumns() { return QStringLiteral("№=30\r\nМаска=50=0=2\r\nСлово=220\r\nПеревод=220"); }

QStringList tagMenuItems()
{
    return crlfLines(QStringLiteral(
        "<h1></h1>\r\n<h2></h2>\r\n<h3></h3>\r\n<h4></h4>\r\n<h5></h5>\r\n<h6></h6>\r\n&nbsp;\r\n"
        "<font color=\"\"></font>\r\n<font size=\"\"></font>\r\n<b></b>\r\n<i></i>\r\n<u></u>\r\n<br>\r\n"
        "<pre></pre>\r\n<p></p>\r\n<div></div>\r\n<hr>\r\n<img src...>"));
}

} // namespace editor
