// The save dialog's filters: a name given without an extension takes the one of the filter chosen.
#include "desktop/Dialogs.h"

#include <QStringList>
#include <gtest/gtest.h>

TEST(FileFilter, ANameWithoutExtensionTakesTheChosenFiltersFirst)
{
    const QString qt = desktop::qtFilter(QStringLiteral(
        "Файлы HTML(*.html;*.htm)|*.html;*.htm|Текстовые файлы(*.txt)|*.txt|Все файлы|*.*"));
    const QStringList filters = qt.split(QStringLiteral(";;"));
    ASSERT_EQ(filters.size(), 3);
    const struct {
        const char *path;
        int filter;
        const char *saved;
    } cases[] = {
        {"/d/слова", 0, "/d/слова.html"},
        {"/d/слова", 1, "/d/слова.txt"},
        {"/d/слова", 2, "/d/слова"},       // every file: as typed
        {"/d/слова.htm", 1, "/d/слова.htm"}, // an extension of its own stays
        {"/d/v1.0/слова", 1, "/d/v1.0/слова.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(desktop::withFilterExtension(QString::fromUtf8(c.path), filters.at(c.filter)),
                  QString::fromUtf8(c.saved))
            << c.path << " " << c.filter;
    // With its details hidden, the dialog names the chosen filter by its description alone.
    EXPECT_EQ(desktop::withFilterExtension("/d/слова", "Файлы HTML(*.html;*.htm)"), "/d/слова.html");
    EXPECT_EQ(desktop::withFilterExtension("/d/слова", "Все файлы"), "/d/слова");
}
