// Mnemosyne's card packages (.cards: a zip of cards.xml and the media files) as notes: one per fact, fields named in Russian, tags kept.
#include "import/MnemosyneCards.h"

#include "import/FormatFailure.h"
#include "import/SafeXml.h"
#include "import/ZipArchive.h"
#include "import/ZipMedia.h"

#include <QRegularExpression>

namespace import {

namespace {

// Mnemosyne's log entry types.
constexpr int kAddedCard = 6;
constexpr int kAddedTag = 10;
constexpr int kAddedFact = 16;
constexpr int kAddedCardType = 22;

const QString kUntagged = QStringLiteral("__UNTAGGED__");

struct Fact {
    QString id;
    std::vector<std::pair<QString, QString>> data; // key → value, as written
    QStringList tagIds;
};

// The fields' names a card type gives, from Python's repr of its list of
// (key, name) pairs: "[('f', 'Front'), ('b', 'Back')]".
void readFieldNames(const QString &repr, QHash<QString, QString> &names)
{
    static const QRegularExpression pair(QStringLiteral(R"(\(\s*['"]([^'"]*)['"]\s*,\s*['"]([^'"]*)['"]\s*\))"));
    for (auto m = pair.globalMatch(repr); m.hasNext();) {
        const auto found = m.next();
        if (!names.contains(found.captured(1)))
            names.insert(found.captured(1), found.captured(2));
    }
}

} // namespace

files::Outcome<NoteTable> MnemosyneCards::read(const QString &path)
{
    auto archive = ZipArchive::open(path);
    if (!archive)
        return archive.failure();
    const QString cardsXml = QStringLiteral("cards.xml");
    if (!archive->contains(cardsXml))
        return formatFailure(QStringLiteral("это не пакет карточек Mnemosyne: в архиве нет файла cards.xml"));
    QHash<QString, QString> media;
    for (const QString &name : archive->names()) {
        if (name == cardsXml || name == u"METADATA" || name.endsWith(u'/'))
            continue;
        if (const QString why = ZipMedia::nameProblem(name); !why.isEmpty())
            return formatFailure(why);
        media.insert(name, name);
    }
    auto bytes = archive->read(cardsXml);
    if (!bytes)
        return bytes.failure();

    SafeXml xml(*bytes);
    const auto root = xml.root();
    if (!root)
        return formatFailure(QStringLiteral("в cards.xml: %1").arg(root.failure().text));
    if (*root != u"openSM2sync")
        return formatFailure(QStringLiteral("это не пакет карточек Mnemosyne: главный элемент cards.xml — <%1>, "
                                            "а не <openSM2sync>")
                                 .arg(*root));
    QHash<QString, QString> tagNames;
    QHash<QString, QString> keyNames;
    std::vector<Fact> facts;
    QHash<QString, size_t> factAt;
    while (const std::optional<XmlElement> e = xml.next()) {
        if (e->name != u"log")
            continue;
        const int type = e->attributes.value(QStringLiteral("type")).toInt();
        const QString id = e->attributes.value(QStringLiteral("o_id"));
        if (type == kAddedTag) {
            tagNames.insert(id, e->childText(u"name"));
        } else if (type == kAddedFact) {
            Fact fact{id, {}, {}};
            for (const XmlElement &c : e->children) {
                // A key starting with a digit (Anki's) is written with "___" before it.
                const QString key = c.name.startsWith(u"___") ? c.name.mid(3) : c.name;
                fact.data.emplace_back(key, c.text.trimmed());
            }
            factAt.insert(id, facts.size());
            facts.push_back(std::move(fact));
        } else if (type == kAddedCard) {
            const auto at = factAt.constFind(e->attributes.value(QStringLiteral("fact")));
            if (at == factAt.cend())
                continue;
            Fact &fact = facts[*at];
            for (const QString &tag : e->attributes.value(QStringLiteral("tags")).split(u',', Qt::SkipEmptyParts))
                if (!fact.tagIds.contains(tag))
                    fact.tagIds << tag;
        } else if (type == kAddedCardType) {
            readFieldNames(e->childText(u"fact_keys_and_names"), keyNames);
        }
    }
    if (xml.failure())
        return formatFailure(QStringLiteral("в cards.xml: %1").arg(xml.failure()->text));

    // Which kinds of facts there are, and which fields beyond the first two.
    bool questions = false, words = false;
    QStringList extraKeys;
    for (const Fact &fact : facts) {
        bool hasBack = false;
        for (const auto &[key, value] : fact.data)
            hasBack = hasBack || key == u"b";
        for (const auto &[key, value] : fact.data) {
            if (key == u"b")
                questions = true;
            else if (key == u"m_1" && !hasBack)
                words = true;
            else if (key != u"f" && !extraKeys.contains(key))
                extraKeys << key;
        }
    }
    const QStringList order = {QStringLiteral("p_1"), QStringLiteral("n"), QStringLiteral("text")};
    std::stable_sort(extraKeys.begin(), extraKeys.end(), [&](const QString &a, const QString &b) {
        const auto rank = [&](const QString &k) { return order.contains(k) ? order.indexOf(k) : order.size(); };
        return rank(a) < rank(b);
    });
    NoteTable table;
    table.html = true;
    table.fieldNames << (questions && words ? QStringLiteral("Вопрос / Слово")
                         : words            ? QStringLiteral("Слово")
                                            : QStringLiteral("Вопрос"))
                     << (questions && words ? QStringLiteral("Ответ / Перевод")
                         : words            ? QStringLiteral("Перевод")
                                            : QStringLiteral("Ответ"));
    const QHash<QString, QString> russian = {{QStringLiteral("p_1"), QStringLiteral("Произношение")},
                                             {QStringLiteral("n"), QStringLiteral("Заметки")},
                                             {QStringLiteral("text"), QStringLiteral("Текст с пропусками")},
                                             {QStringLiteral("m_1"), QStringLiteral("Перевод")}};
    for (const QString &key : extraKeys)
        table.fieldNames << russian.value(key, keyNames.value(key, key));

    for (const Fact &fact : facts) {
        Note note;
        note.fields = QStringList(table.fieldNames.size(), QString());
        bool hasBack = false;
        for (const auto &[key, value] : fact.data)
            hasBack = hasBack || key == u"b";
        bool filled = false;
        for (const auto &[key, value] : fact.data) {
            qsizetype column;
            if (key == u"f")
                column = 0;
            else if (key == u"b" || (key == u"m_1" && !hasBack))
                column = 1;
            else
                column = 2 + extraKeys.indexOf(key);
            note.fields[column] = value;
            filled = filled || !value.isEmpty();
        }
        if (!filled)
            continue;
        for (const QString &tagId : fact.tagIds)
            if (tagId != kUntagged && tagNames.value(tagId) != kUntagged) {
                const QString name = tagNames.value(tagId);
                if (!name.isEmpty() && !note.tags.contains(name))
                    note.tags << name;
            }
        table.notes.push_back(std::move(note));
    }
    if (table.notes.empty())
        return formatFailure(QStringLiteral("в пакете Mnemosyne нет ни одной карточки"));
    if (!media.isEmpty())
        table.media = std::make_shared<ZipMedia>(std::move(*archive), path, std::move(media));
    return table;
}

} // namespace import
