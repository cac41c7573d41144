// What arrives from the other side of the page channel, gathered and handed out as whole messages.
#include "web/ChannelReader.h"

#include <QtEndian>

namespace web::channel {

bool Reader::next(QByteArray &body)
{
    if (m_broken)
        return false;
    if (m_buffer.size() - m_read < 4)
        return false;
    const quint32 size = qFromBigEndian<quint32>(m_buffer.constData() + m_read);
    if (size == 0 || size > kMaxMessage) {
        m_broken = true;
        return false;
    }
    if (m_buffer.size() - m_read - 4 < qsizetype(size))
        return false;
    body = m_buffer.mid(m_read + 4, size);
    m_read += 4 + size;
    // What has been handed out goes once it is most of the buffer.
    if (m_read > 65536 && m_read * 2 > m_buffer.size()) {
        m_buffer.remove(0, m_read);
        m_read = 0;
    }
    if (m_read == m_buffer.size()) {
        m_buffer.clear();
        m_read = 0;
    }
    return true;
}

} // namespace web::channel
