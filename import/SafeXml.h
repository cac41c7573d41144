// Another program's XML read element by element with QXmlStreamReader, refusing the entity declarations and references a hostile file would use.
#pragma once
#include "files/Outcome.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QXmlStreamReader>
#include <optional>
#include <vector>

namespace import {

// One element read whole: its attributes, the text directly inside it
// (its children's text is theirs) and its children, in order.
struct XmlElement {
    QString name;
    QHash<QString, QString> attributes;
    QString text;
    std::vector<XmlElement> children;
    qint64 line = 0;

    // The first child of that name, or none.
    const XmlElement *child(QStringView childName) const;
    // The text of the first child of that name, trimmed; empty when there is none.
    QString childText(QStringView childName) const;
};

class SafeXml {
public:
    // The most a file may hold, the most one element's text may, and how
    // deep elements may nest: a file beyond them is not a word list.
    static constexpr qsizetype kMaxBytes = 128LL * 1024 * 1024;
    static constexpr qsizetype kMaxTextBytes = 1024 * 1024;
    static constexpr int kMaxDepth = 64;

    explicit SafeXml(const QByteArray &bytes);

    // The root element's name; a failure (Step::Format) when the file is too
    // large, its XML is broken or refused (see next), or there is no element.
    files::Outcome<QString> root();

    // The next child of the root, read whole; none after the root's last
    // child, or when reading failed: failure() then says why. Refused, as
    // they are where entities would be expanded or loaded: a DOCTYPE that
    // declares entities (billion laughs, external entities), and a
    // reference to an entity that is not XML's own (&amp; and the like).
    // Broken XML is told with its line.
    std::optional<XmlElement> next();
    const std::optional<files::Failure> &failure() const { return m_failure; }

private:
    bool read();
    bool readElement(XmlElement &into, int depth);
    void fail(const QString &text);

    QXmlStreamReader m_xml;
    qsizetype m_size = 0;
    bool m_started = false; // an element has begun
    std::optional<files::Failure> m_failure;
};

} // namespace import
