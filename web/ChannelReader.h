// What arrives from the other side of the page channel, gathered and handed out as whole messages.
#pragma once
#include <QByteArray>
#include <QtGlobal>

namespace web::channel {

// Each message is framed as PageChannel.h says: a 4-byte length, then its body.
class Reader {
public:
    // A message longer than this means the stream is not ours: reading stops.
    static constexpr quint32 kMaxMessage = 1u << 30;

    void append(const QByteArray &bytes) { m_buffer.append(bytes); }
    // The next whole message (its kind byte first), or false when none is
    // complete yet or the stream is broken (then broken() says so).
    bool next(QByteArray &body);
    bool broken() const { return m_broken; }

private:
    QByteArray m_buffer;
    qsizetype m_read = 0;
    bool m_broken = false;
};

} // namespace web::channel
