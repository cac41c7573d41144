// The messages between the program and its page process: whole messages out of any split, and a stream that is not ours stops.
#include "web/PageChannel.h"
#include "web/ChannelReader.h"

#include <QUrl>
#include <QVariant>
#include <gtest/gtest.h>

namespace {

using web::channel::Kind;
using web::channel::message;
using web::channel::Reader;

TEST(PageChannel, MessagesComeOutWholeHoweverTheBytesArrive)
{
    const QByteArray big(3 * 65536 + 7, '\xE0'); // a page larger than one read
    const QByteArray stream = message(Kind::Document, big, QByteArray("windows-1251"), QStringLiteral("/tmp/Словари")) +
                              message(Kind::Evaluate, quint64(7), QStringLiteral("document.title")) +
                              message(Kind::Result, quint64(7), QVariant(QStringLiteral("слово")));
    for (int piece : {1, 3, 4096, int(stream.size())}) {
        Reader reader;
        std::vector<QByteArray> bodies;
        for (qsizetype at = 0; at < stream.size(); at += piece) {
            reader.append(stream.mid(at, piece));
            QByteArray body;
            while (reader.next(body))
                bodies.push_back(body);
        }
        ASSERT_EQ(bodies.size(), 3u) << piece;
        QDataStream doc(bodies[0]);
        ASSERT_EQ(web::channel::openMessage(doc), Kind::Document);
        QByteArray bytes, charset;
        QString folder;
        doc >> bytes >> charset >> folder;
        EXPECT_EQ(bytes, big);
        EXPECT_EQ(charset, "windows-1251");
        EXPECT_EQ(folder, QStringLiteral("/tmp/Словари"));
        QDataStream result(bodies[2]);
        ASSERT_EQ(web::channel::openMessage(result), Kind::Result);
        quint64 request = 0;
        QVariant value;
        result >> request >> value;
        EXPECT_EQ(request, 7u);
        EXPECT_EQ(value.toString(), QStringLiteral("слово"));
        EXPECT_FALSE(reader.broken());
    }
}

TEST(PageChannel, AStreamThatIsNotOursStopsTheReader)
{
    struct Case {
        const char *name;
        QByteArray bytes;
    } cases[] = {
        {"empty message", QByteArray("\0\0\0\0", 4)},
        {"beyond the limit", QByteArray("\x7F\xFF\xFF\xFF", 4) + "x"},
        {"text on stdout", QByteArray("Sandboxing disabled by user.\n")},
    };
    for (const Case &c : cases) {
        Reader reader;
        reader.append(c.bytes);
        QByteArray body;
        EXPECT_FALSE(reader.next(body)) << c.name;
        EXPECT_TRUE(reader.broken()) << c.name;
        reader.append(message(Kind::Loaded, true));
        EXPECT_FALSE(reader.next(body)) << c.name << ": nothing more is read";
    }
}

} // namespace
