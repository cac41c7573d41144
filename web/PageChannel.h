// The messages between the program and its page process: framing, kinds and fields.
#pragma once
#include <QByteArray>
#include <QDataStream>
#include <QIODevice>
#include <QtGlobal>

namespace web::channel {

// A message is a 4-byte length (of what follows, big-endian), a kind byte and
// its fields written with QDataStream; a channel::Reader (ChannelReader.h)
// takes them apart again.
enum class Kind : quint8 {
    // program -> page process
    Document = 1,       // bytes, charset, folder: replaces the page
    Evaluate = 2,       // request number, script
    Command = 3,        // a QWebEnginePage::WebAction, or -1 and a link to save (QUrl)
    DownloadAnswer = 4, // download id (quint32), accepted (bool), folder, file name
    // page process -> program
    Window = 10,          // the window's X id (quint64), for the program to take in
    Accepted = 11,        // the URL the last document is served under
    Loaded = 12,          // bool: a load ended, well or not
    Result = 13,          // request number, the script's value (QVariant)
    DownloadOffered = 14, // download id (quint32), suggested file name, folder it was aimed at
    DownloadEnded = 15,   // download id, how (quint8, web::Download::End), error number (qint32), words
    ContextMenu = 16,     // the point of the page's window (QPoint) where the owner's menu is asked for
    OwnerKey = 17,        // one of the owner's keys was pressed in the page: QKeyCombination::toCombined() (qint32)
};

// One message ready to be written.
template <typename... Fields>
QByteArray message(Kind kind, const Fields &...fields)
{
    QByteArray body;
    {
        QDataStream out(&body, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_6_0);
        out << quint8(kind);
        (out << ... << fields);
    }
    QByteArray framed;
    QDataStream head(&framed, QIODevice::WriteOnly);
    head << quint32(body.size());
    return framed + body;
}

// Reads a message's kind and sets the stream on its fields.
inline Kind openMessage(QDataStream &in)
{
    in.setVersion(QDataStream::Qt_6_0);
    quint8 kind = 0;
    in >> kind;
    return Kind(kind);
}

} // namespace web::channel
