// A dictionary written out as an Anki package (.apkg): one deck of word-and-translation cards, the pictures and sounds its lines show, and the learner's progress.
#include "import/AnkiExport.h"

#include "dictionary/DictionaryRows.h"
#include "files/LocalPath.h"
#include "import/CharacterReferences.h"
#include "import/DictionaryToExport.h"
#include "progress/WordIdentity.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QUrl>
#include <QVariant>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <iterator>
#include <map>
#include <string_view>
#include <sys/stat.h>
#include <cstdio>
#include <fcntl.h>
#include <sqlite3.h>
#include <unistd.h>
#include <zip.h>

namespace import {

namespace {

using Step = files::Failure::Step;

files::Failure failure(Step step, const QString &path, const QString &text = {}, int error = 0)
{
    files::Failure f;
    f.what = step;
    f.path = files::localPath(path);
    f.text = text;
    f.errorNumber = error;
    return f;
}

// The note type keeps one id in every package, so that a dictionary exported
// again finds its note type in the collection it goes into and updates its notes.
constexpr qint64 kNoteTypeId = 1486302731049;
constexpr int kStartingFactor = 2500; // Anki's ease of a new card, in permille

// The old collection's tables and indexes, as every Anki since 2.1 makes them.
const char *const kSchema = R"(
CREATE TABLE col (
  id integer PRIMARY KEY,
  crt integer NOT NULL,
  mod integer NOT NULL,
  scm integer NOT NULL,
  ver integer NOT NULL,
  dty integer NOT NULL,
  usn integer NOT NULL,
  ls integer NOT NULL,
  conf text NOT NULL,
  models text NOT NULL,
  decks text NOT NULL,
  dconf text NOT NULL,
  tags text NOT NULL
);
CREATE TABLE notes (
  id integer PRIMARY KEY,
  guid text NOT NULL,
  mid integer NOT NULL,
  mod integer NOT NULL,
  usn integer NOT NULL,
  tags text NOT NULL,
  flds text NOT NULL,
  sfld integer NOT NULL,
  csum integer NOT NULL,
  flags integer NOT NULL,
  data text NOT NULL
);
CREATE TABLE cards (
  id integer PRIMARY KEY,
  nid integer NOT NULL,
  did integer NOT NULL,
  ord integer NOT NULL,
  mod integer NOT NULL,
  usn integer NOT NULL,
  type integer NOT NULL,
  queue integer NOT NULL,
  due integer NOT NULL,
  ivl integer NOT NULL,
  factor integer NOT NULL,
  reps integer NOT NULL,
  lapses integer NOT NULL,
  left integer NOT NULL,
  odue integer NOT NULL,
  odid integer NOT NULL,
  flags integer NOT NULL,
  data text NOT NULL
);
CREATE TABLE revlog (
  id integer PRIMARY KEY,
  cid integer NOT NULL,
  usn integer NOT NULL,
  ease integer NOT NULL,
  ivl integer NOT NULL,
  lastIvl integer NOT NULL,
  factor integer NOT NULL,
  time integer NOT NULL,
  type integer NOT NULL
);
CREATE TABLE graves (
  usn integer NOT NULL,
  oid integer NOT NULL,
  type integer NOT NULL
);
CREATE INDEX ix_notes_usn ON notes (usn);
CREATE INDEX ix_cards_usn ON cards (usn);
CREATE INDEX ix_revlog_usn ON revlog (usn);
CREATE INDEX ix_cards_nid ON cards (nid);
CREATE INDEX ix_cards_sched ON cards (did, queue, due);
CREATE INDEX ix_revlog_cid ON revlog (cid);
CREATE INDEX ix_notes_csum ON notes (csum);
)";

// A field as Anki sorts and compares it: comments, styles, scripts and tags
// gone, a picture's file name kept, references read.
QString strippedField(const QString &html)
{
    static const QRegularExpression picture(QStringLiteral("<img[^>]+src=[\"']?([^\"'>]+)[\"']?[^>]*>"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression comment(QStringLiteral("<!--.*?-->"),
                                            QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression style(QStringLiteral("<style.*?>.*?</style>"),
                                          QRegularExpression::DotMatchesEverythingOption |
                                              QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression script(QStringLiteral("<script.*?>.*?</script>"),
                                           QRegularExpression::DotMatchesEverythingOption |
                                               QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression tag(QStringLiteral("<.*?>"), QRegularExpression::DotMatchesEverythingOption);
    QString s = html;
    s.replace(picture, QStringLiteral(" \\1 "));
    s.remove(comment);
    s.remove(style);
    s.remove(script);
    s.remove(tag);
    return CharacterReferences::read(s, CharacterReferences::Names::Html4NbspBlank);
}

// The first 8 hex digits of the SHA-1 of the stripped field, as a number.
qint64 fieldChecksum(const QString &field)
{
    const QByteArray sha = QCryptographicHash::hash(strippedField(field).toUtf8(), QCryptographicHash::Sha1);
    return qint64((uint(uchar(sha[0])) << 24) | (uint(uchar(sha[1])) << 16) | (uint(uchar(sha[2])) << 8) |
                  uint(uchar(sha[3])));
}

// A number in Anki's base 91: letters, digits and the printable signs but
// quotes, the backslash and the field separator.
QString base91(quint64 n)
{
    static const char table[] = "abcdefghijklmnopqrstuvwxyzABCDEFGHIJKLMNOPQRSTUVWXYZ0123456789"
                                "!#$%&()*+,-./:;<=>?@[]^_`{|}~";
    static_assert(sizeof table - 1 == 91);
    QString out;
    do {
        out.prepend(QLatin1Char(table[n % 91]));
        n /= 91;
    } while (n);
    return out;
}

// A note's guid: the dictionary's name and the word's identity, hashed.
QString guidOf(const QString &deck, const QString &identity)
{
    const QByteArray sha =
        QCryptographicHash::hash((deck + QChar(0x1F) + identity).toUtf8(), QCryptographicHash::Sha1);
    quint64 n = 0;
    for (int i = 0; i < 8; ++i)
        n = (n << 8) | uchar(sha[i]);
    return base91(n);
}

// The pictures and sounds the lines refer to: which files go along, under
// which names, and what is left out.
class Media {
public:
    explicit Media(const QString &dictionaryFolder)
        : m_folder(dictionaryFolder), m_canonicalFolder(QFileInfo(dictionaryFolder).canonicalFilePath())
    {
    }

    // The name in the package of the file a src value names, or an empty
    // string when it is not taken along: an address of the network or data,
    // no such file, or a path leading out of the folder (these two told in skipped).
    QString nameFor(const QString &rawValue, const QString &word)
    {
        QString value = CharacterReferences::read(rawValue, CharacterReferences::Names::Html4).trimmed();
        static const QRegularExpression scheme(QStringLiteral("^[A-Za-z][A-Za-z0-9+.\\-]*:"));
        if (value.isEmpty() || value.startsWith(QLatin1String("//")) || scheme.match(value).hasMatch())
            return {};
        const qsizetype cut = value.indexOf(QRegularExpression(QStringLiteral("[?#]")));
        if (cut >= 0)
            value.truncate(cut);
        value = QUrl::fromPercentEncoding(value.toUtf8());
        if (value.isEmpty())
            return {};
        const QString shown = CharacterReferences::read(rawValue, CharacterReferences::Names::Html4).trimmed();
        const QString prefix = m_canonicalFolder + u'/';
        if (value.startsWith(u'/') || !QDir::cleanPath(m_folder + u'/' + value).startsWith(QDir::cleanPath(m_folder) + u'/'))
            return skip(shown, word, QStringLiteral("он лежит за пределами папки словаря"));
        const QFileInfo info(m_folder + u'/' + value);
        const QString real = info.canonicalFilePath();
        if (real.isEmpty() || m_canonicalFolder.isEmpty())
            return skip(shown, word, QStringLiteral("такого файла нет в папке словаря"));
        if (!real.startsWith(prefix))
            return skip(shown, word, QStringLiteral("он лежит за пределами папки словаря"));
        if (!QFileInfo(real).isFile())
            return skip(shown, word, QStringLiteral("это не файл"));
        if (const auto known = m_byFile.constFind(real); known != m_byFile.constEnd())
            return *known;
        const QString name = freeName(info.fileName());
        m_byFile.insert(real, name);
        m_files.push_back({real, name});
        return name;
    }

    struct File {
        QString path; // canonical
        QString name; // in the package
    };
    const std::vector<File> &files() const { return m_files; }
    QStringList skipped;

private:
    QString skip(const QString &value, const QString &word, const QString &why)
    {
        skipped << QStringLiteral("«%1» (слово «%2») не взят в пакет: %3").arg(value, word, why);
        return {};
    }

    // A name Anki's media folder takes (none of the signs it refuses,
    // letters composed) that no other file of the package has, in any case.
    QString freeName(const QString &fileName)
    {
        static const QRegularExpression refused(QStringLiteral("[\\[\\]<>:\"/?*^\\\\|\\x00-\\x1f]"));
        QString name = fileName;
        name.remove(refused);
        name = name.normalized(QString::NormalizationForm_C).trimmed();
        if (name.isEmpty() || name == u"." || name == u"..")
            name = QStringLiteral("файл");
        const qsizetype dot = name.lastIndexOf(u'.');
        const QString stem = dot > 0 ? name.left(dot) : name;
        const QString suffix = dot > 0 ? name.mid(dot) : QString();
        QString candidate = name;
        for (int n = 2; m_names.contains(candidate.toLower()); ++n)
            candidate = stem + u'-' + QString::number(n) + suffix;
        m_names.insert(candidate.toLower());
        return candidate;
    }

    QString m_folder;
    QString m_canonicalFolder;
    QHash<QString, QString> m_byFile;
    QSet<QString> m_names;
    std::vector<File> m_files;
};

QString attributeValue(const QString &name)
{
    QString v = name;
    v.replace(u'&', QLatin1String("&amp;"));
    v.replace(u'"', QLatin1String("&quot;"));
    return u'"' + v + u'"';
}

// A tag of a field: where it is and its src attribute, if any.
struct Tag {
    qsizetype begin = 0, end = 0; // '<' to past '>'
    QString name;                 // lowercase, "/audio" for a closing one
    qsizetype srcBegin = -1, srcEnd = -1; // the value, with its quotes
    QString src;                          // the value as written
};

// The tag starting at html[at] == '<'; false when none does (a lone '<', a comment).
bool readTag(const QString &html, qsizetype at, Tag &tag)
{
    const qsizetype n = html.size();
    qsizetype i = at + 1;
    if (i < n && html[i] == u'/')
        ++i;
    const qsizetype nameBegin = i;
    while (i < n && (html[i].isLetterOrNumber() || html[i] == u'-'))
        ++i;
    if (i == nameBegin || !html[nameBegin].isLetter())
        return false;
    tag = Tag();
    tag.begin = at;
    tag.name = html.mid(at + 1, i - at - 1).toLower();
    while (i < n) {
        while (i < n && (html[i].isSpace() || html[i] == u'/'))
            ++i;
        if (i >= n)
            break;
        if (html[i] == u'>') {
            tag.end = i + 1;
            return true;
        }
        const qsizetype attrBegin = i;
        while (i < n && !html[i].isSpace() && html[i] != u'=' && html[i] != u'>' && html[i] != u'/')
            ++i;
        const QString attr = html.mid(attrBegin, i - attrBegin).toLower();
        if (i == attrBegin)
            ++i; // a stray sign
        while (i < n && html[i].isSpace())
            ++i;
        if (i >= n || html[i] != u'=')
            continue;
        ++i;
        while (i < n && html[i].isSpace())
            ++i;
        const qsizetype valueBegin = i;
        QString value;
        if (i < n && (html[i] == u'"' || html[i] == u'\'')) {
            const qsizetype close = html.indexOf(html[i], i + 1);
            if (close < 0)
                return false;
            value = html.mid(i + 1, close - i - 1);
            i = close + 1;
        } else {
            while (i < n && !html[i].isSpace() && html[i] != u'>')
                ++i;
            value = html.mid(valueBegin, i - valueBegin);
        }
        if (attr == u"src" && tag.srcBegin < 0) {
            tag.srcBegin = valueBegin;
            tag.srcEnd = i;
            tag.src = value;
        }
    }
    return false; // no '>': not a tag
}

// A field with its pictures' and sounds' references made the names of the
// files in the package; <audio> and <video> become "[sound:name]".
QString withMedia(const QString &html, const QString &word, Media &media)
{
    if (!html.contains(u'<'))
        return html;
    QString out;
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype lt = html.indexOf(u'<', i);
        if (lt < 0)
            break;
        out += QStringView(html).mid(i, lt - i);
        if (html.mid(lt, 4) == u"<!--") { // a comment stays as it is
            const qsizetype close = html.indexOf(QLatin1String("-->"), lt + 4);
            const qsizetype end = close < 0 ? html.size() : close + 3;
            out += QStringView(html).mid(lt, end - lt);
            i = end;
            continue;
        }
        Tag tag;
        if (!readTag(html, lt, tag)) {
            out += u'<';
            i = lt + 1;
            continue;
        }
        if (tag.name == u"audio" || tag.name == u"video") {
            // The element's end, and its own src or that of its first <source>.
            const QString closing = QStringLiteral("</") + tag.name;
            const qsizetype close = html.indexOf(closing, tag.end, Qt::CaseInsensitive);
            const qsizetype gt = close < 0 ? -1 : html.indexOf(u'>', close);
            const qsizetype end = gt < 0 ? tag.end : gt + 1;
            QString src = tag.src;
            for (qsizetype j = html.indexOf(u'<', tag.end); src.isEmpty() && j >= 0 && j < end;
                 j = html.indexOf(u'<', j + 1)) {
                Tag inner;
                if (readTag(html, j, inner) && inner.name == u"source")
                    src = inner.src;
            }
            // Left as it is when its file does not go along.
            const QString name = src.isEmpty() ? QString() : media.nameFor(src, word);
            out += name.isEmpty() ? QStringView(html).mid(lt, end - lt).toString()
                                  : QStringLiteral("[sound:") + name + u']';
            i = end;
            continue;
        } else if (tag.srcBegin >= 0) {
            const QString name = media.nameFor(tag.src, word);
            if (!name.isEmpty()) {
                out += QStringView(html).mid(lt, tag.srcBegin - lt);
                out += attributeValue(name);
                out += QStringView(html).mid(tag.srcEnd, tag.end - tag.srcEnd);
                i = tag.end;
                continue;
            }
        }
        out += QStringView(html).mid(lt, tag.end - lt);
        i = tag.end;
    }
    if (i < html.size())
        out += QStringView(html).mid(i);
    return out;
}

QJsonObject noteType(qint64 deckId, qint64 now)
{
    auto field = [](const QString &name, int ord) {
        return QJsonObject{{"name", name}, {"ord", ord}, {"sticky", false}, {"rtl", false},
                           {"font", "Arial"}, {"size", 20},  {"media", QJsonArray()}};
    };
    const QJsonObject card{{"name", QStringLiteral("Карточка 1")},
                           {"ord", 0},
                           {"qfmt", QStringLiteral("{{Слово}}")},
                           {"afmt", QStringLiteral("{{FrontSide}}\n\n<hr id=answer>\n\n{{Перевод}}")},
                           {"did", QJsonValue::Null},
                           {"bqfmt", ""},
                           {"bafmt", ""}};
    return QJsonObject{
        {"id", kNoteTypeId},
        {"name", QStringLiteral("Заучник")},
        {"type", 0},
        {"mod", now},
        {"usn", 0},
        {"sortf", 0},
        {"did", deckId},
        {"tmpls", QJsonArray{card}},
        {"flds", QJsonArray{field(QStringLiteral("Слово"), 0), field(QStringLiteral("Перевод"), 1)}},
        {"css", ".card {\n font-family: arial;\n font-size: 20px;\n text-align: center;\n color: black;\n"
                " background-color: white;\n}\n"},
        {"latexPre", "\\documentclass[12pt]{article}\n\\special{papersize=3in,5in}\n\\usepackage[utf8]{inputenc}\n"
                     "\\usepackage{amssymb,amsmath}\n\\pagestyle{empty}\n\\setlength{\\parindent}{0in}\n"
                     "\\begin{document}\n"},
        {"latexPost", "\\end{document}"},
        {"tags", QJsonArray()},
        {"vers", QJsonArray()},
        // The card needs the word.
        {"req", QJsonArray{QJsonArray{0, "all", QJsonArray{0}}}},
    };
}

QJsonObject deck(qint64 id, const QString &name, qint64 now)
{
    return QJsonObject{{"id", id},
                       {"name", name},
                       {"mod", now},
                       {"usn", 0},
                       {"conf", 1},
                       {"desc", ""},
                       {"dyn", 0},
                       {"collapsed", false},
                       {"extendNew", 10},
                       {"extendRev", 50},
                       {"newToday", QJsonArray{0, 0}},
                       {"revToday", QJsonArray{0, 0}},
                       {"lrnToday", QJsonArray{0, 0}},
                       {"timeToday", QJsonArray{0, 0}}};
}

// Anki's default options group, which the decks use.
QJsonObject deckOptions()
{
    return QJsonObject{
        {"id", 1},
        {"name", "Default"},
        {"mod", 0},
        {"usn", 0},
        {"maxTaken", 60},
        {"timer", 0},
        {"autoplay", true},
        {"replayq", true},
        {"new", QJsonObject{{"delays", QJsonArray{1, 10}},
                            {"ints", QJsonArray{1, 4, 7}},
                            {"initialFactor", kStartingFactor},
                            {"separate", true},
                            {"order", 1},
                            {"perDay", 20},
                            {"bury", false}}},
        {"lapse", QJsonObject{{"delays", QJsonArray{10}},
                              {"mult", 0},
                              {"minInt", 1},
                              {"leechFails", 8},
                              {"leechAction", 0}}},
        {"rev", QJsonObject{{"perDay", 200},
                            {"ease4", 1.3},
                            {"fuzz", 0.05},
                            {"minSpace", 1},
                            {"ivlFct", 1},
                            {"maxIvl", 36500},
                            {"bury", false},
                            {"hardFactor", 1.2}}},
    };
}

QString json(const QJsonObject &o) { return QString::fromUtf8(QJsonDocument(o).toJson(QJsonDocument::Compact)); }

// The collection file, written with SQLite.
class Collection {
public:
    explicit Collection(const std::string &path)
    {
        if (sqlite3_open_v2(path.c_str(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) != SQLITE_OK)
            fail();
    }
    ~Collection()
    {
        for (auto &[sql, statement] : m_statements)
            sqlite3_finalize(statement);
        sqlite3_close_v2(m_db);
    }
    Collection(const Collection &) = delete;
    Collection &operator=(const Collection &) = delete;

    bool ok() const { return m_problem.isEmpty(); }
    // What went wrong: the system's error number, else SQLite's words.
    int error() const { return m_error; }
    const QString &problem() const { return m_problem; }

    void exec(const char *sql)
    {
        if (ok() && sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            fail();
    }

    // One row: each value an integer, a double or text.
    void insert(const char *sql, std::initializer_list<QVariant> values)
    {
        if (!ok())
            return;
        sqlite3_stmt *&s = m_statements[sql];
        if (!s && sqlite3_prepare_v2(m_db, sql, -1, &s, nullptr) != SQLITE_OK)
            return fail();
        sqlite3_reset(s);
        int i = 1;
        for (const QVariant &v : values) {
            if (v.typeId() == QMetaType::QString) {
                const QByteArray text = v.toString().toUtf8();
                sqlite3_bind_text(s, i, text.constData(), int(text.size()), SQLITE_TRANSIENT);
            } else if (v.typeId() == QMetaType::Double) {
                sqlite3_bind_double(s, i, v.toDouble());
            } else {
                sqlite3_bind_int64(s, i, v.toLongLong());
            }
            ++i;
        }
        if (sqlite3_step(s) != SQLITE_DONE)
            fail();
    }

    void close()
    {
        for (auto &[sql, statement] : m_statements)
            sqlite3_finalize(statement);
        m_statements.clear();
        if (sqlite3_close(m_db) != SQLITE_OK && ok())
            fail();
        m_db = nullptr;
    }

private:
    void fail()
    {
        m_problem = QStringLiteral("коллекция Anki не записана (%1)")
                        .arg(QString::fromUtf8(m_db ? sqlite3_errmsg(m_db) : "нет памяти"));
        // A full disk or a failing one is told in the system's words.
        const int code = m_db ? sqlite3_errcode(m_db) : SQLITE_NOMEM;
        if (code == SQLITE_FULL)
            m_error = ENOSPC;
        else if (code == SQLITE_IOERR || code == SQLITE_CANTOPEN)
            m_error = sqlite3_system_errno(m_db);
    }

    sqlite3 *m_db = nullptr;
    std::map<std::string, sqlite3_stmt *> m_statements;
    QString m_problem;
    int m_error = 0;
};

// A file the export makes beside the output, removed unless it is kept.
class ScratchFile {
public:
    // A new empty file of a name nobody holds, in `folder`; errno when it cannot be made.
    ScratchFile(const QString &folder, const QString &stem, int &error)
    {
        std::string pattern = files::localPath(folder + QStringLiteral("/.") + stem + QStringLiteral(".XXXXXX"));
        const int fd = mkstemp(pattern.data());
        if (fd < 0) {
            error = errno;
            return;
        }
        ::close(fd);
        m_path = pattern;
    }
    ~ScratchFile()
    {
        if (!m_path.empty()) {
            ::unlink(m_path.c_str());
            ::unlink((m_path + "-journal").c_str());
        }
    }
    ScratchFile(const ScratchFile &) = delete;
    ScratchFile &operator=(const ScratchFile &) = delete;
    const std::string &path() const { return m_path; }
    void keep() { m_path.clear(); }

private:
    std::string m_path;
};

// A file put at a name only when nothing is there; errno when it is not.
int renameNoReplace(const std::string &from, const std::string &to)
{
    if (::renameat2(AT_FDCWD, from.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) == 0)
        return 0;
    if (errno != EINVAL && errno != ENOSYS)
        return errno;
    // A file system that cannot refuse in the renaming itself.
    if (::access(to.c_str(), F_OK) == 0 || errno != ENOENT)
        return EEXIST;
    return ::rename(from.c_str(), to.c_str()) == 0 ? 0 : errno;
}

int syncFile(const std::string &path)
{
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return errno;
    const int result = ::fsync(fd) == 0 ? 0 : errno;
    ::close(fd);
    return result;
}

// The failure of writing the package: the system's error number when there
// is one (a full disk), else libzip's words.
files::Failure zipFailure(zip_t *z, const QString &output)
{
    zip_error_t *e = zip_get_error(z);
    if (zip_error_system_type(e) == ZIP_ET_SYS && zip_error_code_system(e))
        return failure(Step::Write, output, {}, zip_error_code_system(e));
    return failure(Step::Write, output,
                   QStringLiteral("пакет не записан (%1)").arg(QString::fromUtf8(zip_error_strerror(e))));
}

} // namespace

files::Outcome<int> AnkiExport::write(const QString &dictionary, const QString &output, const Options &options)
{
    const files::Outcome<dictionary::OpenedDictionary> opening = DictionaryToExport::open(
        dictionary, output, QStringLiteral("в нём нет ни одной строки словаря, выгружать в пакет Anki нечего"));
    if (!opening)
        return opening.failure();
    const dictionary::OpenedDictionary &opened = *opening;

    const QFileInfo dictionaryInfo(dictionary);
    QString deckName = dictionaryInfo.completeBaseName().trimmed();
    if (deckName.isEmpty())
        deckName = QStringLiteral("Заучник");
    const QDateTime now = options.now.isValid() ? options.now : QDateTime::currentDateTime();
    const qint64 nowMs = now.toMSecsSinceEpoch();
    const qint64 nowSecs = nowMs / 1000;
    const qint64 deckId = nowMs;
    const files::TextEncoding encoding = opened.format.encoding;

    // The answered words by identity; the collection begins on the day of
    // the earliest answer, so that no card is due before its first day.
    QHash<QString, const progress::ProgressStore::WordProgress *> answered;
    for (const auto &p : options.progress)
        answered.insert(p.identity, &p);
    progress::WordIdentity names;
    std::vector<QString> identities;
    identities.reserve(opened.rows.size());
    QDate firstDay = now.date();
    for (const dictionary::Row &row : opened.rows) {
        identities.push_back(names.next(row.word, encoding));
        if (const auto *p = answered.value(identities.back()); p && p->lastReview.isValid())
            firstDay = std::min(firstDay, p->lastReview.toLocalTime().date());
    }
    const qint64 created = firstDay.startOfDay().toSecsSinceEpoch();

    const QString folder = dictionaryInfo.absolutePath();
    const QString outputFolder = QFileInfo(output).absolutePath();
    int error = 0;
    ScratchFile package(outputFolder, QFileInfo(output).fileName(), error);
    if (package.path().empty())
        return failure(Step::CreateTemporary, output, {}, error);
    ScratchFile collectionFile(outputFolder, QFileInfo(output).fileName() + QStringLiteral(".anki2"), error);
    if (collectionFile.path().empty())
        return failure(Step::CreateTemporary, output, {}, error);

    Media media(folder);
    {
        Collection col(collectionFile.path());
        // A scratch file: the package is flushed to disk once whole, the collection need not be.
        col.exec("PRAGMA page_size = 4096; PRAGMA journal_mode = MEMORY; PRAGMA synchronous = OFF;");
        col.exec(kSchema);
        col.exec("BEGIN");
        QHash<QString, qint64> cardOf; // identity → card id, for the review log
        for (size_t i = 0; i < opened.rows.size() && col.ok(); ++i) {
            const dictionary::Row &row = opened.rows[i];
            const QString plainWord = progress::WordIdentity::plainText(row.word, encoding);
            QString word = withMedia(files::decode(row.word, encoding), plainWord, media);
            QString translation = withMedia(files::decode(row.translation, encoding), plainWord, media);
            // The separator of Anki's fields is not text.
            word.replace(QChar(0x1F), u' ');
            translation.replace(QChar(0x1F), u' ');
            const qint64 id = nowMs + qint64(i);
            col.insert("INSERT INTO notes VALUES (?,?,?,?,0,'',?,?,?,0,'')",
                       {id, guidOf(deckName, identities[i]), kNoteTypeId, nowSecs, word + QChar(0x1F) + translation,
                        strippedField(word), fieldChecksum(word)});
            const char *card = "INSERT INTO cards VALUES (?,?,?,0,?,0,?,?,?,?,?,?,?,0,0,0,0,?)";
            const auto *p = answered.value(identities[i]);
            if (p && p->due.isValid() && p->lastReview.isValid()) {
                const QDate last = p->lastReview.toLocalTime().date();
                const QDate due = p->due.toLocalTime().date();
                const QJsonObject memory{{"s", std::round(p->memory.stability * 1e4) / 1e4},
                                         {"d", std::round(p->memory.difficulty * 1e3) / 1e3},
                                         {"lrt", p->lastReview.toSecsSinceEpoch()}};
                col.insert(card, {id, id, deckId, nowSecs, 2, 2, std::max<qint64>(0, firstDay.daysTo(due)),
                                  std::max<qint64>(1, last.daysTo(due)), kStartingFactor, p->reviews, p->lapses,
                                  json(memory)});
            } else {
                col.insert(card, {id, id, deckId, nowSecs, 0, 0, qint64(i) + 1, 0, 0, 0, 0, QString()});
            }
            cardOf.insert(identities[i], id);
        }
        // The answers, each under its time; a time taken twice moves on by a millisecond.
        QSet<qint64> taken;
        QHash<QString, qint64> lastInterval;
        for (const auto &a : options.answers) {
            const qint64 card = cardOf.value(a.identity, 0);
            if (!card || !a.time.isValid() || !a.due.isValid())
                continue;
            qint64 id = a.time.toMSecsSinceEpoch();
            while (taken.contains(id))
                ++id;
            taken.insert(id);
            const qint64 interval =
                std::max<qint64>(1, a.time.toLocalTime().date().daysTo(a.due.toLocalTime().date()));
            const bool learning = !a.before.has_value();
            col.insert("INSERT INTO revlog VALUES (?,?,0,?,?,?,?,0,?)",
                       {id, card, int(a.grade), interval, lastInterval.value(a.identity, 0),
                        learning ? 0 : kStartingFactor, learning ? 0 : 1});
            lastInterval.insert(a.identity, interval);
        }
        const QString conf = json(QJsonObject{{"activeDecks", QJsonArray{deckId}},
                                              {"curDeck", deckId},
                                              {"newSpread", 0},
                                              {"collapseTime", 1200},
                                              {"timeLim", 0},
                                              {"estTimes", true},
                                              {"dueCounts", true},
                                              {"curModel", QString::number(kNoteTypeId)},
                                              {"nextPos", qint64(opened.rows.size()) + 1},
                                              {"sortType", "noteFld"},
                                              {"sortBackwards", false},
                                              {"addToCur", true},
                                              {"dayLearnFirst", false},
                                              {"newBury", true}});
        // Every collection has the deck "Default" (id 1); the words go into their own.
        const QString decks = json(QJsonObject{{"1", deck(1, QStringLiteral("Default"), nowSecs)},
                                               {QString::number(deckId), deck(deckId, deckName, nowSecs)}});
        col.insert("INSERT INTO col VALUES (1,?,?,?,11,0,0,0,?,?,?,?,'{}')",
                   {created, nowMs, nowMs, conf,
                    json(QJsonObject{{QString::number(kNoteTypeId), noteType(deckId, nowSecs)}}), decks,
                    json(QJsonObject{{"1", deckOptions()}})});
        col.exec("COMMIT");
        col.exec("ANALYZE");
        col.close();
        if (!col.ok())
            return col.error() ? failure(Step::Write, output, {}, col.error())
                               : failure(Step::Write, output, col.problem());
    }

    // The package: the collection, the media list, the files as "0", "1", ...
    zip_t *z = zip_open(package.path().c_str(), ZIP_TRUNCATE, &error);
    if (!z) {
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return failure(Step::Write, output, QStringLiteral("пакет не записан (%1)").arg(why));
    }
    auto add = [z](const QString &name, zip_source_t *source) {
        if (!source)
            return false;
        if (zip_file_add(z, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) < 0) {
            zip_source_free(source);
            return false;
        }
        return true;
    };
    QJsonObject list;
    bool added = add(QStringLiteral("collection.anki2"), zip_source_file(z, collectionFile.path().c_str(), 0, -1));
    for (size_t i = 0; added && i < media.files().size(); ++i) {
        const QString entry = QString::number(i);
        list.insert(entry, media.files()[i].name);
        added = add(entry, zip_source_file(z, files::localPath(media.files()[i].path).c_str(), 0, -1));
    }
    const QByteArray listText = QJsonDocument(list).toJson(QJsonDocument::Compact);
    added = added && add(QStringLiteral("media"), zip_source_buffer(z, listText.constData(), listText.size(), 0));
    if (!added || zip_close(z) != 0) {
        const files::Failure f = zipFailure(z, output);
        zip_discard(z);
        return f;
    }
    // libzip keeps the scratch file's rw-------; a package is for others to read.
    ::chmod(package.path().c_str(), 0644);
    if (const int e = syncFile(package.path()))
        return failure(Step::Write, output, {}, e);
    if (const int e = renameNoReplace(package.path(), files::localPath(output)))
        return failure(Step::Replace, output, {}, e);
    package.keep();
    if (options.skipped)
        *options.skipped = media.skipped;
    return int(opened.rows.size());
}

} // namespace import
