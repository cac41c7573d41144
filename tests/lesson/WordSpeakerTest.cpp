// What is said of a word: its sides as plain text, cut to a few hundred letters, each in its language, the dictionary's chosen one kept; what is left unsaid told once.
#include "lesson/WordSpeaker.h"
#include "settings/Settings.h"
#include "support/Doubles.h"
#include "support/TempDir.h"
#include "support/Text.h"

#include <QSignalSpy>
#include <gtest/gtest.h>

namespace {

using testsupport::cp;

TEST(WordSpeakerText, IsASideAsPlainTextCutToAFewHundredLetters)
{
    struct {
        std::string bytes;
        const char *charset;
        QString text;
    } cases[] = {
        {"<b>big</b> <i>cat</i>", "windows-1251", "big cat"},
        {"caf&eacute; &#1103;&lt;3", "windows-1251", "café я<3"},
        {cp("яблоко"), "windows-1251", "яблоко"},
        {"яблоко", "utf-8", "яблоко"},
        {"line<br>break\r\n  spaces\t", "utf-8", "line break spaces"},
        {"<img src=\"cat.png\">", "utf-8", ""},
        {"<b>unclosed <i>tags", "utf-8", "unclosed tags"},
        {"", "utf-8", ""},
        // Control characters (raw or as references) are no part of what is said.
        {"a\x01" "b\x1b[1m&#7;c&#x200B;d", "utf-8", "a b [1m c d"},
        {"<script>alert(1)</script>x", "utf-8", "x"},
    };
    for (auto &c : cases)
        EXPECT_EQ(lesson::WordSpeaker::plainText(QByteArray::fromStdString(c.bytes), c.charset), c.text) << c.bytes;

    // Long text: cut at the last space within the limit, or at the limit.
    std::string words;
    for (int i = 0; i < 200; ++i)
        words += "word ";
    const QString cut = lesson::WordSpeaker::plainText(QByteArray::fromStdString(words), "utf-8");
    EXPECT_LE(cut.size(), lesson::WordSpeaker::kMaxSpokenChars);
    EXPECT_GT(cut.size(), lesson::WordSpeaker::kMaxSpokenChars - 6);
    EXPECT_TRUE(cut.endsWith("word"));
    EXPECT_EQ(lesson::WordSpeaker::plainText(QByteArray(1 << 20, 'x'), "utf-8"),
              QString(lesson::WordSpeaker::kMaxSpokenChars, u'x'));
}

class Speaker : public ::testing::Test {
protected:
    lesson::Word word(const char *w, const char *t, bool swapped = false, const char *wordLang = "",
                      const char *translationLang = "")
    {
        lesson::Word out;
        out.charset = "utf-8";
        out.dictionary = dictionary;
        out.wordSide = w;
        out.translationSide = t;
        out.wordLang = wordLang;
        out.translationLang = translationLang;
        out.swapped = swapped;
        return out;
    }
    // Each text said, as "text/language".
    static QStringList said(const QList<desktop::SpokenText> &texts)
    {
        QStringList out;
        for (const desktop::SpokenText &t : texts)
            out << t.text + u'/' + QLocale::languageToCode(t.locale.language());
        return out;
    }
    testsupport::TempDir dir;
    QString dictionary = QString::fromStdString(dir.file("Немецкий.txt"));
    QString progress = QString::fromStdString(dir.file("Прогресс.sqlite"));
    settings::Settings settingsFile{QString::fromStdString(dir.file("Настройки.ini"))};
    testsupport::RecordingSpeech speech;
};

TEST_F(Speaker, SaysTheSideShownFirstAndWithTheTranslationBothEachInItsLanguage)
{
    lesson::WordSpeaker speaker(speech, settingsFile, progress);
    struct {
        lesson::Word word;
        bool withTranslation;
        QStringList texts;
    } cases[] = {
        {word("der Tisch", "стол"), false, {"der Tisch/en"}},
        {word("die Tür", "дверь"), true, {"die Tür/de", "дверь/ru"}},
        {word("die Tür", "дверь", true), false, {"дверь/ru"}},
        {word("die Tür", "дверь", true), true, {"дверь/ru", "die Tür/de"}},
        // A `lang` attribute (of the side's element or the mask's) names it.
        {word("der Tisch", "стол", false, "de"), true, {"der Tisch/de", "стол/ru"}},
        {word("хата", "дом", false, "", "ru"), true, {"хата/ru", "дом/ru"}},
        {word("<i>Haus</i>", "<b>дім</b>", false, "de", "uk"), true, {"Haus/de", "дім/uk"}},
        // A side with nothing to say is left out; the other is still said.
        {word("<img src=a.png>", "кошка"), true, {"кошка/ru"}},
        {word("cat", "123"), true, {"cat/en"}},
        {word("", ""), true, {}},
    };
    for (auto &c : cases)
        EXPECT_EQ(said(speaker.textsFor(c.word, c.withTranslation)), c.texts) << c.word.wordSide.toStdString();

    // "Произносить и перевод" (stored as "Произносить перевод") asks for both.
    ASSERT_TRUE(settingsFile.setSwitch(settings::Key::SpeakTranslation, true));
    speaker.say(word("die Tür", "дверь"));
    ASSERT_EQ(speech.requests.size(), 1u);
    EXPECT_EQ(said(speech.requests[0]), (QStringList{"die Tür/de", "дверь/ru"}));
    // A word with nothing to say cuts the last one short rather than leaving it talking.
    speaker.say(word("", ""));
    EXPECT_EQ(speech.requests.size(), 1u);
    EXPECT_EQ(speech.stops, 1);
}

TEST_F(Speaker, TheLanguageChosenForADictionaryIsKeptInTheProgressFileAndComesFirst)
{
    ASSERT_TRUE(settingsFile.setText(settings::Key::SpeechLanguage, "fr"));
    {
        lesson::WordSpeaker speaker(speech, settingsFile, progress);
        EXPECT_EQ(speaker.chosenLanguage(dictionary), "");
        EXPECT_EQ(said(speaker.textsFor(word("Tisch", "стол"), true)), (QStringList{"Tisch/fr", "стол/ru"}));
        EXPECT_EQ(said(speaker.textsFor(word("Tisch", "стол", false, "es"), false)), QStringList{"Tisch/es"});
        EXPECT_TRUE(speaker.choose(dictionary, "de"));
        EXPECT_EQ(said(speaker.textsFor(word("Tisch", "стол", false, "es"), true)), (QStringList{"Tisch/de", "стол/ru"}));
    }
    // The next run finds it; another dictionary has its own.
    lesson::WordSpeaker speaker(speech, settingsFile, progress);
    EXPECT_EQ(speaker.chosenLanguage(dictionary), "de");
    EXPECT_EQ(speaker.chosenLanguage(QString::fromStdString(dir.file("Другой.txt"))), "");
    // "Определять сам" lets the program find it again.
    EXPECT_TRUE(speaker.choose(dictionary, ""));
    EXPECT_EQ(lesson::WordSpeaker(speech, settingsFile, progress).chosenLanguage(dictionary), "");

    // Without a progress file a choice lasts the run.
    lesson::WordSpeaker forNow(speech, settingsFile, QString::fromStdString(dir.file("нет/папки/Прогресс.sqlite")));
    EXPECT_FALSE(forNow.choose(dictionary, "pl"));
    EXPECT_EQ(forNow.chosenLanguage(dictionary), "pl");
}

TEST_F(Speaker, TellsWhatWasLeftUnsaidOnceARun)
{
    lesson::WordSpeaker speaker(speech, settingsFile, progress);
    QSignalSpy told(&speaker, &lesson::WordSpeaker::problem);
    emit speech.noVoice(QLocale(QLocale::German, QLocale::Germany));
    emit speech.noVoice(QLocale(QLocale::German, QLocale::Austria));
    emit speech.failed("Синтезатор речи не отвечает: слова показываются без произношения.");
    emit speech.failed("Синтезатор речи не отвечает: слова показываются без произношения.");
    emit speech.noVoice(QLocale(QLocale::Welsh));
    ASSERT_EQ(told.size(), 3);
    EXPECT_EQ(told[0][0].toString(), "Нет голоса для языка: немецкий");
    EXPECT_EQ(told[1][0].toString(), "Синтезатор речи не отвечает: слова показываются без произношения.");
    EXPECT_EQ(told[2][0].toString(), "Нет голоса для языка: валлийский");
}

} // namespace
