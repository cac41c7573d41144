// Says a lesson's word aloud: the side shown first, as plain text, in a voice of its language.
#include "lesson/WordSpeaker.h"

#include "desktop/Speech.h"
#include "files/Codec.h"
#include "lesson/LessonWords.h"
#include "settings/Settings.h"

#include <QTextDocumentFragment>

namespace lesson {

WordSpeaker::WordSpeaker(desktop::Speech &speech, const settings::Settings &programSettings, QObject *parent)
    : QObject(parent), m_speech(speech), m_settings(programSettings)
{}

QString WordSpeaker::plainText(const Word &word)
{
    const files::TextEncoding enc = word.charset == "utf-8" ? files::TextEncoding::Utf8 : files::TextEncoding::Cp1251;
    const QString html =
        files::decode(std::string_view(word.shownSide.constData(), size_t(word.shownSide.size())), enc);
    QString text = QTextDocumentFragment::fromHtml(html).toPlainText();
    text.remove(QChar::ObjectReplacementCharacter); // a picture has nothing to say
    text = text.simplified();
    if (text.size() > kMaxSpokenChars) {
        qsizetype cut = text.lastIndexOf(u' ', kMaxSpokenChars);
        if (cut <= 0)
            cut = kMaxSpokenChars - (text.at(kMaxSpokenChars - 1).isHighSurrogate() ? 1 : 0);
        text.truncate(cut);
    }
    return text;
}

void WordSpeaker::say(const Word &word)
{
    const QString text = plainText(word);
    if (text.isEmpty())
        return;
    const QLocale locale = speechLocale(text, m_settings.text(settings::Key::SpeechLanguage));
    if (locale.language() == QLocale::C)
        return;
    m_speech.say(text, locale);
}

} // namespace lesson
