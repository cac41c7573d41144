// What a word page may load and where it may go, asked of its policy for a dictionary's folder on disk.
#include "web/WordPagePolicy.h"
#include "support/TempDir.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <gtest/gtest.h>

namespace {

using Policy = web::WordPagePolicy;
using Resource = Policy::Resource;
using Navigation = Policy::Navigation;
using Frame = Policy::Frame;

// A dictionary folder with a picture, a style sheet, a sound, a script, a
// font and a page; beside it a picture, a secret and a folder whose name
// begins as the dictionary's does; inside it links to a picture outside, to
// the folder above, and to its own picture. The word is served as the view
// serves it: under the document scheme, on a word site, in its folder.
class WordPagePolicyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        root = QFileInfo(QString::fromStdString(dir.path())).canonicalFilePath();
        folder = root + QStringLiteral("/Словари");
        ASSERT_TRUE(QDir().mkpath(folder + QStringLiteral("/pics")));
        ASSERT_TRUE(QDir().mkpath(root + QStringLiteral("/Словари2")));
        for (const char *name :
             {"Словари/pics/red.png", "Словари/style.css", "Словари/ding.wav", "Словари/script.js", "Словари/font.ttf",
              "Словари/page.html", "outside.png", "secret.txt", "Словари2/red.png"})
            dir.write(name, "x");
        ASSERT_TRUE(QFile::link(root + QStringLiteral("/outside.png"), folder + QStringLiteral("/link.png")));
        ASSERT_TRUE(QFile::link(root, folder + QStringLiteral("/up")));
        ASSERT_TRUE(QFile::link(folder + QStringLiteral("/pics/red.png"), folder + QStringLiteral("/inner.png")));
        document.setScheme(QStringLiteral("zauch-doc"));
        document.setHost(QStringLiteral("words1"));
        document.setPath(folder + u'/');
        document.setQuery(QStringLiteral("doc=7"));
    }

    // An address as the page writes it: a relative one resolves against the
    // document; {document}, {folder} and {root} stand for those.
    QUrl address(const char *written) const
    {
        QString a = QString::fromUtf8(written);
        a.replace(QLatin1String("{document}"), document.toString(QUrl::FullyEncoded))
            .replace(QLatin1String("{folder}"), folder)
            .replace(QLatin1String("{root}"), root);
        const QUrl url(a);
        return url.isRelative() ? document.resolved(url) : url;
    }

    testsupport::TempDir dir;
    QString root, folder;
    QUrl document;
};

TEST_F(WordPagePolicyTest, LoadsThePicturesStylesAndSoundsOfItsFolderAndNothingElse)
{
    const struct {
        const char *what;
        const char *address;
        Resource resource;
        bool allowed;
    } cases[] = {
        // The folder's own pictures, style sheets and sounds.
        {"a picture, relative", "pics/red.png", Resource::Picture, true},
        {"a picture, as a file: address", "file://{folder}/pics/red.png", Resource::Picture, true},
        {"a picture, on another word site", "zauch-doc://words7{folder}/pics/red.png", Resource::Picture, true},
        {"a style sheet", "style.css", Resource::StyleSheet, true},
        {"a sound, relative", "ding.wav", Resource::Sound, true},
        {"a sound, as a file: address", "file://{folder}/ding.wav", Resource::Sound, true},
        {"a link to a picture inside", "inner.png", Resource::Picture, true},
        {"a .. that stays inside", "file://{folder}/pics/../style.css", Resource::StyleSheet, true},
        // Files out of the folder, however they are named.
        {"a .. out of the folder, relative", "../outside.png", Resource::Picture, false},
        {"a .. out of the folder, as a file: address", "file://{folder}/../outside.png", Resource::Picture, false},
        {"a .. out of the folder, in the document scheme", "zauch-doc://words1{folder}/../outside.png",
         Resource::Picture, false},
        {"a link to a picture outside", "link.png", Resource::Picture, false},
        {"a link to the folder above", "up/outside.png", Resource::Picture, false},
        {"a sound that is a file outside", "file://{root}/secret.txt", Resource::Sound, false},
        {"a picture beside the folder", "file://{root}/outside.png", Resource::Picture, false},
        {"a folder whose name begins the same", "file://{root}/Словари2/red.png", Resource::Picture, false},
        {"the folder itself", "file://{folder}", Resource::Picture, false},
        {"a folder inside it", "file://{folder}/pics", Resource::StyleSheet, false},
        {"a file that is not there", "pics/none.png", Resource::Picture, false},
        {"a file: address on another host", "file://server{folder}/pics/red.png", Resource::Picture, false},
        {"a picture under the scheme of network pages", "zauch-web:{folder}/pics/red.png", Resource::Picture, false},
        {"a picture over ftp", "ftp://example.org/red.png", Resource::Picture, false},
        // The folder's files for anything else than showing them.
        {"a script of the folder", "script.js", Resource::Script, false},
        {"a frame of the folder", "page.html", Resource::Frame, false},
        {"a font of the folder", "font.ttf", Resource::Font, false},
        {"a fetch of a picture of the folder", "pics/red.png", Resource::Fetch, false},
        {"a worker of the folder", "script.js", Resource::Worker, false},
        {"an object of the folder", "pics/red.png", Resource::Other, false},
        // The network, for anything.
        {"a picture from the network", "http://127.0.0.1:8080/red.png", Resource::Picture, false},
        {"a style sheet over https", "https://example.org/style.css", Resource::StyleSheet, false},
        {"a sound from the network", "http://example.org/ding.wav", Resource::Sound, false},
        {"a script from the network", "https://example.org/script.js", Resource::Script, false},
        {"a frame from the network", "http://example.org/", Resource::Frame, false},
        {"fetch or XHR to the network", "http://example.org/f", Resource::Fetch, false},
        {"fetch or XHR of a file", "file://{root}/secret.txt", Resource::Fetch, false},
        {"a WebSocket", "ws://127.0.0.1:8080/", Resource::WebSocket, false},
        {"a secure WebSocket", "wss://example.org/", Resource::WebSocket, false},
        {"a ping or beacon", "http://example.org/beacon", Resource::Ping, false},
        // What the page makes itself.
        {"a data: picture", "data:image/png;base64,iVBORw0KGgo=", Resource::Picture, true},
        {"a data: script", "data:text/javascript,1", Resource::Script, true},
        {"a data: frame", "data:text/html,word", Resource::Frame, true},
        {"a blob: fetch", "blob:zauch-doc://words1/0b1c", Resource::Fetch, true},
        // The page itself.
        {"the document", "{document}", Resource::Page, true},
        {"the document at a fragment", "{document}#part", Resource::Page, true},
        {"another word", "zauch-doc://words1{folder}/?doc=8", Resource::Page, false},
        {"the document on another word site", "zauch-doc://words2{folder}/?doc=7", Resource::Page, false},
        {"a page from the network", "http://example.org/", Resource::Page, false},
        {"a file as the page", "file://{folder}/page.html", Resource::Page, false},
        {"a blank page", "about:blank", Resource::Page, false},
    };
    const Policy policy(document, folder);
    for (const auto &c : cases)
        EXPECT_EQ(policy.allowsRequest(address(c.address), c.resource), c.allowed)
            << c.what << ": " << address(c.address).toString().toStdString();
}

TEST_F(WordPagePolicyTest, StaysOnItsWordAndFramesOnlyWhatItMakes)
{
    const struct {
        const char *what;
        const char *address;
        Navigation how;
        Frame frame;
        bool allowed;
    } cases[] = {
        {"the document, loaded by the program", "{document}", Navigation::Typed, Frame::Main, true},
        {"the document, by a link to itself", "{document}", Navigation::Other, Frame::Main, true},
        {"a part of the document", "{document}#part", Navigation::Other, Frame::Main, true},
        {"a blank page, loaded by the program", "about:blank", Navigation::Typed, Frame::Main, true},
        {"a blank page, asked by the page", "about:blank", Navigation::Other, Frame::Main, false},
        {"another word", "zauch-doc://words1{folder}/?doc=8", Navigation::Other, Frame::Main, false},
        {"another word, loaded by the program", "zauch-doc://words1{folder}/?doc=8", Navigation::Typed, Frame::Main,
         false},
        {"a page from the network", "http://example.org/away", Navigation::Other, Frame::Main, false},
        {"a file", "file://{root}/secret.txt", Navigation::Other, Frame::Main, false},
        {"a picture of the folder", "pics/red.png", Navigation::Other, Frame::Main, false},
        {"a page the page made", "data:text/html,away", Navigation::Other, Frame::Main, false},
        {"a data: frame", "data:text/html,word", Navigation::Other, Frame::Inner, true},
        {"a blob: frame", "blob:zauch-doc://words1/0b1c", Navigation::Other, Frame::Inner, true},
        {"a blank frame", "about:blank", Navigation::Other, Frame::Inner, true},
        {"a frame of its own text", "about:srcdoc", Navigation::Other, Frame::Inner, true},
        {"a frame from the network", "http://example.org/frame", Navigation::Other, Frame::Inner, false},
        {"a frame of a file of the folder", "file://{folder}/page.html", Navigation::Other, Frame::Inner, false},
        {"the document in a frame", "{document}", Navigation::Other, Frame::Inner, false},
    };
    const Policy policy(document, folder);
    for (const auto &c : cases)
        EXPECT_EQ(policy.allowsNavigation(address(c.address), c.how, c.frame), c.allowed)
            << c.what << ": " << address(c.address).toString().toStdString();
    EXPECT_FALSE(policy.allowsNewWindow());
}

TEST_F(WordPagePolicyTest, AWordWithoutAFolderShowsNoFileAndNoWordExpectedShowsNothing)
{
    const Policy withoutFolder(document, QString());
    EXPECT_TRUE(withoutFolder.allowsRequest(document, Resource::Page));
    EXPECT_FALSE(withoutFolder.allowsRequest(address("pics/red.png"), Resource::Picture));
    EXPECT_FALSE(withoutFolder.allowsRequest(address("file://{folder}/style.css"), Resource::StyleSheet));

    const Policy none;
    EXPECT_FALSE(none.allowsRequest(document, Resource::Page));
    EXPECT_FALSE(none.allowsNavigation(document, Navigation::Typed, Frame::Main));
    EXPECT_FALSE(none.allowsRequest(address("pics/red.png"), Resource::Picture));
    EXPECT_TRUE(none.allowsNavigation(QUrl(QStringLiteral("about:blank")), Navigation::Typed, Frame::Main));
}

TEST(WordPagePolicyFiles, AFileIsInsideOnlyWhereItReallyIs)
{
    testsupport::TempDir dir;
    const QString root = QFileInfo(QString::fromStdString(dir.path())).canonicalFilePath();
    QDir().mkpath(root + QStringLiteral("/a/b"));
    dir.write("a/b/f.png", "x");
    dir.write("f.png", "x");
    EXPECT_TRUE(Policy::isFileInside(root + QStringLiteral("/a/b/f.png"), root + QStringLiteral("/a")));
    EXPECT_TRUE(Policy::isFileInside(root + QStringLiteral("/a/b/f.png"), root + QStringLiteral("/a/")));
    EXPECT_FALSE(Policy::isFileInside(root + QStringLiteral("/a/../f.png"), root + QStringLiteral("/a")));
    EXPECT_FALSE(Policy::isFileInside(QStringLiteral("a/b/f.png"), root + QStringLiteral("/a"))) << "a relative path";
    EXPECT_FALSE(Policy::isFileInside(root + QStringLiteral("/a/b/f.png"), QString())) << "no folder";
}

} // namespace
