// A zip archive of another program's (an Anki package, a Mnemosyne export) read with libzip, within limits a hostile file cannot get past.
#include "import/ZipArchive.h"

#include "import/FormatFailure.h"

#include "files/LocalPath.h"

#include <QFile>
#include <QSet>
#include <zip.h>

namespace import {

namespace {

QString megabytes(qint64 bytes) { return QString::number(double(bytes) / (1024 * 1024), 'f', 0); }

// Why an entry's name is refused; empty when it is not.
QString nameProblem(const QByteArray &raw, qsizetype limit)
{
    const QString shown = QString::fromUtf8(raw.left(80));
    if (raw.size() > limit)
        return QStringLiteral("имя файла в архиве длиннее %1 байт («%2…»)").arg(limit).arg(shown);
    if (raw.isEmpty())
        return QStringLiteral("в архиве есть файл без имени");
    for (char c : raw)
        if ((unsigned char)c < 0x20)
            return QStringLiteral("имя файла в архиве «%1» содержит управляющий символ").arg(shown);
    if (raw.contains('\\'))
        return QStringLiteral("имя файла в архиве «%1» содержит обратную косую черту").arg(shown);
    if (raw.startsWith('/') || (raw.size() > 1 && raw[1] == ':'))
        return QStringLiteral("имя файла в архиве «%1» — путь от корня диска").arg(shown);
    for (const QByteArray &part : raw.split('/'))
        if (part == "..")
            return QStringLiteral("имя файла в архиве «%1» ведёт за пределы папки").arg(shown);
    return {};
}

} // namespace

files::Outcome<ZipArchive> ZipArchive::open(const QString &path, const Limits &limits)
{
    int error = 0;
    zip_t *raw = zip_open(files::localPath(path).c_str(), ZIP_RDONLY | ZIP_CHECKCONS, &error);
    if (!raw) {
        if (error == ZIP_ER_OPEN || error == ZIP_ER_NOENT || error == ZIP_ER_READ) {
            files::Failure f;
            f.what = files::Failure::Step::Open;
            f.errorNumber = errno ? errno : ENOENT;
            return f;
        }
        switch (error) {
        case ZIP_ER_NOZIP: return formatFailure(QStringLiteral("это не архив zip"));
        case ZIP_ER_EXISTS: return formatFailure(QStringLiteral("в архиве два файла с одним именем"));
        case ZIP_ER_INCONS:
            return formatFailure(QStringLiteral("архив повреждён: его оглавление не сходится с самими файлами"));
        default: break;
        }
        zip_error_t e;
        zip_error_init_with_code(&e, error);
        const QString why = QString::fromUtf8(zip_error_strerror(&e));
        zip_error_fini(&e);
        return formatFailure(QStringLiteral("архив zip не читается (%1)").arg(why));
    }
    ZipArchive archive;
    archive.m_zip.reset(raw, zip_discard);
    archive.m_limits = limits;
    const zip_int64_t count = zip_get_num_entries(raw, 0);
    if (count > limits.entries)
        return formatFailure(QStringLiteral("в архиве больше %1 файлов").arg(limits.entries));
    QSet<QByteArray> seen;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        zip_stat_t st;
        zip_stat_init(&st);
        if (zip_stat_index(raw, zip_uint64_t(i), ZIP_FL_ENC_RAW, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
            return formatFailure(QStringLiteral("архив повреждён: запись %1 не читается").arg(i + 1));
        const QByteArray name(st.name);
        if (const QString why = nameProblem(name, limits.nameLength); !why.isEmpty())
            return formatFailure(why);
        if (seen.contains(name))
            return formatFailure(QStringLiteral("в архиве два файла с именем «%1»").arg(QString::fromUtf8(name)));
        seen.insert(name);
        const qint64 size = (st.valid & ZIP_STAT_SIZE) ? qint64(st.size) : 0;
        const qint64 packed = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(st.comp_size) : 0;
        const QString shown = QString::fromUtf8(name);
        if (size > limits.entryBytes)
            return formatFailure(QStringLiteral("файл «%1» в архиве больше %2 МБ").arg(shown, megabytes(limits.entryBytes)));
        if (size > 1024 * 1024 && size / std::max<qint64>(packed, 1) > limits.ratio)
            return formatFailure(QStringLiteral("файл «%1» сжат в архиве больше чем в %2 раз — это похоже на "
                                                "zip-бомбу")
                                     .arg(shown)
                                     .arg(limits.ratio));
        total += size;
        if (total > limits.totalBytes)
            return formatFailure(QStringLiteral("распакованные файлы архива заняли бы больше %1 МБ")
                                     .arg(megabytes(limits.totalBytes)));
        archive.m_index.insert(shown, archive.m_names.size());
        archive.m_names << shown;
        archive.m_sizes.push_back(size);
    }
    return archive;
}

files::Outcome<QByteArray> ZipArchive::read(const QString &name) const
{
    const qsizetype index = m_index.value(name, -1);
    QByteArray out;
    if (index >= 0)
        out.reserve(qsizetype(std::min<qint64>(m_sizes[size_t(index)], 64 * 1024 * 1024)));
    files::Outcome<void> read = readPieces(name, [&out](const char *bytes, qsizetype size) -> files::Outcome<void> {
        out.append(bytes, size);
        return {};
    });
    if (!read)
        return read.failure();
    return out;
}

files::Outcome<void> ZipArchive::readPieces(const QString &name, const Piece &take) const
{
    const qsizetype index = m_index.value(name, -1);
    if (index < 0)
        return formatFailure(QStringLiteral("в архиве нет файла «%1»").arg(name));
    const qint64 stated = m_sizes[size_t(index)];
    zip_file_t *file = zip_fopen_index(m_zip.get(), zip_uint64_t(index), 0);
    if (!file)
        return formatFailure(QStringLiteral("файл «%1» в архиве не открывается (%2)")
                                 .arg(name, QString::fromUtf8(zip_strerror(m_zip.get()))));
    const std::unique_ptr<zip_file_t, int (*)(zip_file_t *)> closing(file, zip_fclose);
    qint64 done = 0;
    std::vector<char> buffer(64 * 1024);
    for (;;) {
        const zip_int64_t n = zip_fread(file, buffer.data(), buffer.size());
        if (n < 0)
            return formatFailure(QStringLiteral("файл «%1» в архиве повреждён (%2)")
                                     .arg(name, QString::fromUtf8(zip_error_strerror(zip_file_get_error(file)))));
        if (n == 0)
            return {};
        if (done + n > stated || done + n > m_limits.entryBytes)
            return formatFailure(QStringLiteral("файл «%1» в архиве больше, чем сказано в архиве").arg(name));
        done += n;
        if (files::Outcome<void> taken = take(buffer.data(), qsizetype(n)); !taken)
            return taken;
    }
}

} // namespace import
