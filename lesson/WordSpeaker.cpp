// Says a lesson's word aloud: the side shown first and, when asked, the other one after it, each in a voice of its language.
#include "lesson/WordSpeaker.h"

#include "desktop/Speech.h"
#include "files/Codec.h"
#include "lesson/LanguageName.h"
#include "lesson/LessonWords.h"
#include "progress/ProgressStore.h"
#include "settings/Settings.h"

#include <QTextDocumentFragment>

namespace lesson {

WordSpeaker::WordSpeaker(desktop::Speech &speech, const settings::Settings &programSettings, QString progressPath,
                         QObject *parent)
    : QObject(parent), m_speech(speech), m_settings(programSettings), m_progressPath(std::move(progressPath))
{
    connect(&m_speech, &desktop::Speech::noVoice, this, [this](const QLocale &locale) {
        tell(QStringLiteral("Нет голоса для языка: %1").arg(languageName(locale)));
    });
    connect(&m_speech, &desktop::Speech::failed, this, &WordSpeaker::tell);
}

WordSpeaker::~WordSpeaker() = default;

QString WordSpeaker::plainText(const QByteArray &side, const QByteArray &charset)
{
    const files::TextEncoding enc = charset == "utf-8" ? files::TextEncoding::Utf8 : files::TextEncoding::Cp1251;
    const QString html = files::decode(std::string_view(side.constData(), size_t(side.size())), enc);
    QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    text.remove(QChar::ObjectReplacementCharacter); // a picture has nothing to say
    // Control characters are no part of a word, and a synthesizer may take
    // some of them for commands.
    for (QChar &c : text)
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format)
            c = u' ';
    text = text.simplified();
    if (text.size() > kMaxSpokenChars) {
        qsizetype cut = text.lastIndexOf(u' ', kMaxSpokenChars);
        if (cut <= 0)
            cut = kMaxSpokenChars - (text.at(kMaxSpokenChars - 1).isHighSurrogate() ? 1 : 0);
        text.truncate(cut);
    }
    return text;
}

QList<desktop::SpokenText> WordSpeaker::textsFor(const Word &word, bool withTranslation)
{
    auto spoken = [&](const QByteArray &side, const QByteArray &named, bool isWord) -> std::optional<desktop::SpokenText> {
        const QString text = plainText(side, word.charset);
        if (text.isEmpty())
            return std::nullopt;
        QString setting;
        if (isWord) {
            setting = chosenLanguage(word.dictionary);
            if (setting.isEmpty())
                setting = QString::fromLatin1(named);
            if (setting.isEmpty())
                setting = m_settings.text(settings::Key::SpeechLanguage);
        } else {
            setting = QString::fromLatin1(named);
        }
        const QLocale locale = speechLocale(text, setting);
        if (locale.language() == QLocale::C)
            return std::nullopt;
        return desktop::SpokenText{text, locale};
    };
    QList<desktop::SpokenText> out;
    const auto wordText = spoken(word.wordSide, word.wordLang, true);
    const auto translationText =
        withTranslation || word.swapped ? spoken(word.translationSide, word.translationLang, false) : std::nullopt;
    const auto &first = word.swapped ? translationText : wordText;
    const auto &second = word.swapped ? wordText : translationText;
    if (first)
        out << *first;
    if (withTranslation && second)
        out << *second;
    return out;
}

QString WordSpeaker::chosenLanguage(const QString &dictionary)
{
    if (dictionary.isEmpty())
        return {};
    auto found = m_chosen.constFind(dictionary);
    if (found != m_chosen.constEnd())
        return *found;
    QString code;
    if (!m_progressPath.isEmpty()) {
        const progress::ProgressStore store(m_progressPath, progress::ProgressStore::Access::ReadOnly);
        if (store.isOpen())
            code = store.speechLanguage(dictionary);
    }
    m_chosen.insert(dictionary, code);
    return code;
}

bool WordSpeaker::choose(const QString &dictionary, const QString &code)
{
    m_chosen.insert(dictionary, code);
    if (m_progressPath.isEmpty())
        return false;
    progress::ProgressStore store(m_progressPath);
    return store.isOpen() && store.setSpeechLanguage(dictionary, code);
}

void WordSpeaker::say(const Word &word)
{
    const QList<desktop::SpokenText> texts = textsFor(word, m_settings.isOn(settings::Key::SpeakTranslation));
    if (texts.isEmpty())
        m_speech.stop();
    else
        m_speech.say(texts);
}

void WordSpeaker::stop() { m_speech.stop(); }

void WordSpeaker::tell(const QString &message)
{
    if (m_told.contains(message))
        return;
    m_told.insert(message);
    emit problem(message);
}

} // namespace lesson
