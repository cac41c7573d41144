// The charset of a reply and the bare name a download is saved under.
#include "online/DictList.h"

#include <gtest/gtest.h>

TEST(DictListCharset, TakenFromContentTypeElseWindows1251)
{
    struct {
        QByteArray header;
        QByteArray charset;
    } cases[] = {
        {"", "windows-1251"},
        {"text/html", "windows-1251"},
        {"text/html; charset=UTF-8", "utf-8"},
        {"text/html;charset=\"KOI8-R\"", "koi8-r"},
        {"text/html; Charset = windows-1251 ; q=1", "windows-1251"},
        {"text/html; format=flowed; charset=iso-8859-5", "iso-8859-5"},
        {"text/html; charset=", "windows-1251"},
        {"text/html; charset=utf-8\r\nX-Evil: 1", "windows-1251"},
        {"text/html; charset=a b", "windows-1251"},
        {"text/html; charset=" + QByteArray(60, 'x'), "windows-1251"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(online::charsetOf(c.header), c.charset) << c.header.toStdString();
}

TEST(DictListFileName, KeepsOnlyTheBareNameAndNeverNone)
{
    struct {
        QString suggested;
        QString name;
    } cases[] = {
        {"англ-рус.txt", "англ-рус.txt"},
        {"../../.bashrc", ".bashrc"},
        {"/etc/passwd", "passwd"},
        {"..\\..\\Windows\\словарь.html", "словарь.html"},
        {"a/b\\c/ d.txt ", "d.txt"},
        {"..", "словарь.txt"},
        {"dir/..", "словарь.txt"},
        {".", "словарь.txt"},
        {"", "словарь.txt"},
        {"folder/", "словарь.txt"},
        {"bad\nname.txt", "badname.txt"},
        {"англ\r\n-рус.txt", "англ-рус.txt"},
        {QString("nul") + QChar(0) + "led.txt", "nulled.txt"},
        {"tab\tand\x7f del.txt", "taband del.txt"},
        {"a/b\nc\\d.txt", "d.txt"},
        {"\n\r", "словарь.txt"},
        {QString(QChar(0)), "словарь.txt"},
    };
    for (const auto &c : cases)
        EXPECT_EQ(online::bareFileName(c.suggested), c.name) << c.suggested.toStdString();
}
