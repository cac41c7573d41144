// KDE's vocabulary files (KVTML, as KWordQuiz, Parley and the KDE education word lists write them) as notes: one field per language, lessons as decks.
#include "import/KvtmlReader.h"

#include "import/FormatFailure.h"
#include "import/SafeXml.h"

#include <QHash>

namespace import {

namespace {

struct Translation {
    QString language; // the identifier's id (newer form) or the column's number (older)
    QString text;
    QString comment;
};

struct Entry {
    QString id;
    qint64 line = 0;
    QString lesson; // the older form's lesson number
    std::vector<Translation> translations;
};

struct Language {
    QString id;
    QString name;
};

// What a file holds, in either form, before it becomes notes.
struct Vocabulary {
    bool newer = false;
    std::vector<Language> languages;
    std::vector<Entry> entries;
    QHash<QString, QString> deckOf;     // entry id → lesson path (newer form)
    QHash<QString, QString> lessonName; // lesson number → name (older form)
};

void readLessons(const XmlElement &parent, const QString &path, Vocabulary &v)
{
    for (const XmlElement &c : parent.children) {
        if (c.name != u"container" && c.name != u"lesson")
            continue;
        const QString name = c.childText(u"name");
        const QString here = path.isEmpty() ? name : path + QStringLiteral("::") + name;
        for (const XmlElement &e : c.children) {
            QString id;
            if (e.name == u"entry")
                id = e.attributes.value(QStringLiteral("id"));
            else if (e.name == u"entryid")
                id = e.text.trimmed();
            if (!id.isEmpty() && !v.deckOf.contains(id))
                v.deckOf.insert(id, here);
        }
        readLessons(c, here, v);
    }
}

void readNewer(const XmlElement &e, Vocabulary &v)
{
    if (e.name == u"identifiers") {
        v.newer = true;
        for (const XmlElement &i : e.children) {
            if (i.name != u"identifier")
                continue;
            QString name = i.childText(u"name");
            if (name.isEmpty())
                name = i.childText(u"locale");
            v.languages.push_back({i.attributes.value(QStringLiteral("id")), name});
        }
    } else if (e.name == u"entries") {
        v.newer = true;
        for (const XmlElement &x : e.children) {
            if (x.name != u"entry")
                continue;
            Entry entry{x.attributes.value(QStringLiteral("id")), x.line, {}, {}};
            for (const XmlElement &t : x.children)
                if (t.name == u"translation")
                    entry.translations.push_back(
                        {t.attributes.value(QStringLiteral("id")), t.childText(u"text"), t.childText(u"comment")});
            v.entries.push_back(std::move(entry));
        }
    } else if (e.name == u"lessons") {
        v.newer = true;
        readLessons(e, {}, v);
    }
}

void readOlder(const XmlElement &e, Vocabulary &v)
{
    if (e.name == u"e") {
        Entry entry{QString::number(v.entries.size()), e.line, e.attributes.value(QStringLiteral("m")), {}};
        for (const XmlElement &t : e.children) {
            if (t.name != u"o" && t.name != u"t")
                continue;
            const qsizetype column = qsizetype(entry.translations.size());
            const QString code = t.attributes.value(QStringLiteral("l"));
            while (qsizetype(v.languages.size()) <= column)
                v.languages.push_back({QString::number(v.languages.size()), {}});
            if (v.languages[size_t(column)].name.isEmpty())
                v.languages[size_t(column)].name = code;
            entry.translations.push_back(
                {QString::number(column), t.text.trimmed(), t.attributes.value(QStringLiteral("r")).trimmed()});
        }
        v.entries.push_back(std::move(entry));
    } else if (e.name == u"lesson") {
        for (const XmlElement &d : e.children)
            if (d.name == u"desc")
                v.lessonName.insert(d.attributes.value(QStringLiteral("no")), d.text.trimmed());
    }
}

} // namespace

files::Outcome<NoteTable> KvtmlReader::read(const std::string &bytes)
{
    SafeXml xml(QByteArray::fromRawData(bytes.data(), qsizetype(bytes.size())));
    const auto root = xml.root();
    if (!root)
        return root.failure();
    if (*root != u"kvtml")
        return formatFailure(QStringLiteral("это не словарь KVTML: главный элемент файла — <%1>, а не <kvtml>").arg(*root));
    Vocabulary v;
    while (const std::optional<XmlElement> e = xml.next()) {
        readNewer(*e, v);
        if (!v.newer)
            readOlder(*e, v);
    }
    if (xml.failure())
        return *xml.failure();
    if (v.languages.empty())
        return formatFailure(v.newer ? QStringLiteral("в файле не назван ни один язык: раздел <identifiers> пуст "
                                                      "или его нет")
                                     : QStringLiteral("в файле нет ни одной записи"));

    QHash<QString, qsizetype> column;
    for (size_t i = 0; i < v.languages.size(); ++i)
        column.insert(v.languages[i].id, qsizetype(i));
    const qsizetype languages = qsizetype(v.languages.size());
    std::vector<bool> commented(size_t(languages), false);
    for (const Entry &entry : v.entries)
        for (const Translation &t : entry.translations) {
            if (!column.contains(t.language))
                return formatFailure(QStringLiteral("в записи %1 (строка %2) перевод на язык %3, которого нет в "
                                                    "<identifiers>")
                                         .arg(entry.id)
                                         .arg(entry.line)
                                         .arg(t.language));
            if (!t.comment.isEmpty())
                commented[size_t(column.value(t.language))] = true;
        }

    NoteTable table;
    for (qsizetype i = 0; i < languages; ++i) {
        const QString &name = v.languages[size_t(i)].name;
        table.fieldNames << (name.isEmpty() ? QStringLiteral("Язык %1").arg(i + 1) : name);
    }
    std::vector<qsizetype> commentColumn(size_t(languages), -1);
    for (qsizetype i = 0; i < languages; ++i)
        if (commented[size_t(i)]) {
            commentColumn[size_t(i)] = table.fieldNames.size();
            table.fieldNames << QStringLiteral("Комментарий (%1)").arg(table.fieldNames[i]);
        }
    for (const Entry &entry : v.entries) {
        Note note;
        note.fields = QStringList(table.fieldNames.size(), QString());
        bool worded = false;
        for (const Translation &t : entry.translations) {
            const qsizetype c = column.value(t.language);
            note.fields[c] = t.text;
            worded = worded || !t.text.isEmpty();
            if (commentColumn[size_t(c)] >= 0)
                note.fields[commentColumn[size_t(c)]] = t.comment;
        }
        if (!worded)
            continue;
        note.deck = v.newer ? v.deckOf.value(entry.id) : v.lessonName.value(entry.lesson);
        table.notes.push_back(std::move(note));
    }
    if (table.notes.empty())
        return formatFailure(QStringLiteral("в файле нет ни одной записи со словами"));
    return table;
}

} // namespace import
