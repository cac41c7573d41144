// Pictures and sounds an imported note names, pointed into the dictionary's media folder with ASCII paths; Anki's [sound:] as <audio> that plays with the word or waits beside the translation; names not written left alone.
#include "import/MediaReferences.h"
#include "dictionary/DictionaryRows.h"
#include "files/Codec.h"
#include "import/ImportedDictionary.h"

#include <gtest/gtest.h>

using import::MediaReferences;
using Sound = import::MediaReferences::Sound;

namespace {

class Media : public import::MediaSource {
public:
    explicit Media(QStringList names) : m_names(std::move(names)) {}
    QStringList names() const override { return m_names; }
    files::Outcome<void> write(const QString &, const QString &) const override { return {}; }

private:
    QStringList m_names;
};

} // namespace

TEST(MediaReferences, PointsPicturesAndSoundsIntoTheFolder)
{
    const MediaReferences refs({"haus.png", "das Haus.mp3", "дом & сад.jpg", "a\"b.gif"},
                               QStringLiteral("Немецкий_files"));
    const QString folder = QStringLiteral("%D0%9D%D0%B5%D0%BC%D0%B5%D1%86%D0%BA%D0%B8%D0%B9_files/");
    EXPECT_EQ(refs.pathOf("das Haus.mp3"), folder + "das%20Haus.mp3");
    const struct {
        const char *html;
        const char *becomes; // "F/" stands for the folder
    } cases[] = {
        {"<img src=\"haus.png\">", "<img src=\"F/haus.png\">"},
        {"<IMG class=x SRC='haus.png' />", "<IMG class=x SRC=\"F/haus.png\" />"},
        {"<img src=haus.png>", "<img src=\"F/haus.png\">"},
        {"<img alt=\"\" src = \"дом &amp; сад.jpg\">",
         "<img alt=\"\" src = \"F/%D0%B4%D0%BE%D0%BC%20%26%20%D1%81%D0%B0%D0%B4.jpg\">"},
        {"<img src=\"a&quot;b.gif\">", "<img src=\"F/a%22b.gif\">"},
        {"<img src=\"das%20Haus.mp3\">", "<img src=\"F/das%20Haus.mp3\">"},
        {"<img src=\"other.png\"> <img src=\"haus.png\">", "<img src=\"other.png\"> <img src=\"F/haus.png\">"},
        {"src=\"haus.png\" [sound:other.mp3] [sound:]", "src=\"haus.png\" [sound:other.mp3] [sound:]"},
        {"дом [sound:das Haus.mp3]", "дом <audio src=\"F/das%20Haus.mp3\" controls></audio>"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.html);
        const QString expected = QString::fromUtf8(c.becomes).replace(QStringLiteral("F/"), folder);
        const QString got = refs.rewrite(QString::fromUtf8(c.html), Sound::Controls);
        EXPECT_EQ(got, expected) << got.toStdString();
    }
    // The word's sound plays by itself, unseen.
    EXPECT_EQ(refs.rewrite("das Haus[sound:das Haus.mp3]", Sound::Autoplay),
              "das Haus<audio src=\"" + folder + "das%20Haus.mp3\" autoplay hidden></audio>");
    // Without a folder the files lie beside the dictionary.
    EXPECT_EQ(MediaReferences({"haus.png"}, {}).rewrite("<img src=haus.png>", Sound::Controls),
              "<img src=\"haus.png\">");
}

TEST(MediaReferences, ImportedDictionaryPointsItsFieldsIntoTheMediaFolder)
{
    import::NoteTable table;
    table.fieldNames = {"Front", "Back"};
    table.html = true;
    table.notes = {{{"das Haus [sound:haus.mp3]", "дом <img src=\"haus.png\">"}, {}, {}}};
    table.media = std::make_shared<Media>(QStringList{"haus.mp3", "haus.png"});
    const import::ImportedDictionary made(table, {0, 1}, "Немецкий", QStringLiteral("Немецкий_files"));
    dictionary::OpenedDictionary opened;
    ASSERT_TRUE(dictionary::openDictionary(made.bytes(), opened));
    ASSERT_EQ(opened.rows.size(), 1u);
    const QString folder = QStringLiteral("%D0%9D%D0%B5%D0%BC%D0%B5%D1%86%D0%BA%D0%B8%D0%B9_files/");
    EXPECT_EQ(files::fromCp1251(opened.rows[0].word),
              "das Haus <audio src=\"" + folder + "haus.mp3\" autoplay hidden></audio>");
    EXPECT_EQ(files::fromCp1251(opened.rows[0].translation), "дом <img src=\"" + folder + "haus.png\">");

    // Plain text is not HTML: its "<img" is letters.
    table.html = false;
    const import::ImportedDictionary plain(table, {0, 1}, "Немецкий", QStringLiteral("Немецкий_files"));
    ASSERT_TRUE(dictionary::openDictionary(plain.bytes(), opened));
    EXPECT_EQ(files::fromCp1251(opened.rows[0].translation), "дом &lt;img src=&quot;haus.png&quot;&gt;");
}
