// A dictionary's progress as tab-separated text: each word's state, next review, stability, difficulty and answers.
#include "lesson/ProgressReport.h"

#include "lesson/LessonWords.h"
#include "lesson/SpacedRepetition.h"
#include "progress/ProgressStore.h"

#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace lesson {

ProgressReport progressReport(const QString &dictionaryPath, const QString &progressPath)
{
    const QFileInfo info(dictionaryPath);
    dictionary::Dictionary loaded;
    const dictionary::LoadStatus status = dictionary::loadDictionary(QFile::encodeName(dictionaryPath).toStdString(), loaded);
    if (status == dictionary::LoadStatus::NotFound)
        return {{}, QStringLiteral("Словаря «%1» нет.").arg(dictionaryPath)};
    if (status == dictionary::LoadStatus::NoWords)
        return {{}, QStringLiteral("В словаре «%1» нет слов.").arg(dictionaryPath)};
    const WordList words(std::move(loaded));
    const std::vector<QString> identities = SpacedRepetition::identitiesOf(words);

    QHash<QString, progress::ProgressStore::WordProgress> answered;
    if (QFileInfo::exists(progressPath)) {
        const progress::ProgressStore store(progressPath, progress::ProgressStore::Access::ReadOnly);
        if (!store.isOpen())
            return {{}, store.problem()};
        for (progress::ProgressStore::WordProgress &w : store.words(info.absoluteFilePath()))
            answered.insert(w.identity, std::move(w));
    }

    QByteArray out = "слово\tсостояние\tсрок\tстабильность\tсложность\tответов\tзабыто\n";
    for (const QString &identity : identities) {
        QString name = identity;
        name.replace(QChar(0x1F), QLatin1Char('#'));
        name.replace(QLatin1Char('\t'), QLatin1Char(' '));
        out += name.toUtf8();
        const auto found = answered.find(identity);
        if (found == answered.end()) {
            out += "\tновое\t\t\t\t0\t0\n";
            continue;
        }
        const progress::ProgressStore::WordProgress &w = *found;
        out += '\t';
        out += progress::isKnown(w.memory) ? "известно" : "изучается";
        out += '\t' + w.due.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm")).toUtf8();
        out += '\t' + QByteArray::number(w.memory.stability, 'f', 4);
        out += '\t' + QByteArray::number(w.memory.difficulty, 'f', 4);
        out += '\t' + QByteArray::number(w.reviews) + '\t' + QByteArray::number(w.lapses) + '\n';
    }
    return {out, {}};
}

} // namespace lesson
