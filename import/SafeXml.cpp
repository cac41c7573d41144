// Another program's XML read element by element with QXmlStreamReader, refusing the entity declarations and references a hostile file would use.
#include "import/SafeXml.h"

#include "import/FormatFailure.h"

namespace import {

const XmlElement *XmlElement::child(QStringView childName) const
{
    for (const XmlElement &c : children)
        if (c.name == childName)
            return &c;
    return nullptr;
}

QString XmlElement::childText(QStringView childName) const
{
    const XmlElement *c = child(childName);
    return c ? c->text.trimmed() : QString();
}

SafeXml::SafeXml(const QByteArray &bytes) : m_size(bytes.size())
{
    // Entities are refused before any is used; this only keeps Qt's own
    // expansion small should one slip past.
    m_xml.setEntityExpansionLimit(0);
    if (m_size <= kMaxBytes)
        m_xml.addData(bytes);
}

void SafeXml::fail(const QString &text)
{
    if (!m_failure)
        m_failure = formatFailure(text);
}

// The next token; false, with the failure set, on broken or refused XML.
bool SafeXml::read()
{
    if (m_failure)
        return false;
    const QXmlStreamReader::TokenType token = m_xml.readNext();
    switch (token) {
    case QXmlStreamReader::Invalid:
        if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError && !m_started)
            fail(QStringLiteral("в файле нет XML"));
        else if (m_xml.error() == QXmlStreamReader::PrematureEndOfDocumentError)
            fail(QStringLiteral("файл обрывается в строке %1: XML не закончен").arg(m_xml.lineNumber()));
        else
            fail(QStringLiteral("XML нарушен в строке %1: %2").arg(m_xml.lineNumber()).arg(m_xml.errorString()));
        return false;
    case QXmlStreamReader::DTD:
        if (!m_xml.entityDeclarations().isEmpty() || m_xml.text().contains(u"<!ENTITY")) {
            fail(QStringLiteral("в заголовке файла (<!DOCTYPE>, строка %1) объявлены сущности XML; такой файл не "
                                "открывается: сущности могут раздуть его до гигабайт или прочитать другие файлы")
                     .arg(m_xml.lineNumber()));
            return false;
        }
        return true;
    case QXmlStreamReader::EntityReference:
        fail(QStringLiteral("в строке %1 ссылка на сущность «&%2;», которой нет в XML; такие ссылки не читаются")
                 .arg(m_xml.lineNumber())
                 .arg(m_xml.name()));
        return false;
    case QXmlStreamReader::StartElement:
        m_started = true;
        return true;
    default:
        return true;
    }
}

files::Outcome<QString> SafeXml::root()
{
    if (m_size > kMaxBytes)
        return formatFailure(QStringLiteral("файл больше %1 МБ — это не похоже на словарь").arg(kMaxBytes / (1024 * 1024)));
    while (read()) {
        if (m_xml.isStartElement())
            return m_xml.name().toString();
        if (m_xml.isEndDocument())
            break;
    }
    if (m_failure)
        return *m_failure;
    return formatFailure(QStringLiteral("в файле нет XML"));
}

bool SafeXml::readElement(XmlElement &into, int depth)
{
    if (depth > kMaxDepth) {
        fail(QStringLiteral("в строке %1 элементы вложены глубже %2 уровней").arg(m_xml.lineNumber()).arg(kMaxDepth));
        return false;
    }
    into.name = m_xml.name().toString();
    into.line = m_xml.lineNumber();
    for (const QXmlStreamAttribute &a : m_xml.attributes())
        into.attributes.insert(a.qualifiedName().toString(), a.value().toString());
    while (read()) {
        if (m_xml.isCharacters()) {
            into.text += m_xml.text();
            if (into.text.size() > kMaxTextBytes) {
                fail(QStringLiteral("в строке %1 текст элемента <%2> длиннее %3 МБ — это не похоже на словарь")
                         .arg(into.line)
                         .arg(into.name)
                         .arg(kMaxTextBytes / (1024 * 1024)));
                return false;
            }
        } else if (m_xml.isStartElement()) {
            into.children.emplace_back();
            if (!readElement(into.children.back(), depth + 1))
                return false;
        } else if (m_xml.isEndElement()) {
            return true;
        }
    }
    return false;
}

std::optional<XmlElement> SafeXml::next()
{
    while (read()) {
        if (m_xml.isStartElement()) {
            XmlElement e;
            if (!readElement(e, 1))
                return std::nullopt;
            return e;
        }
        if (m_xml.isEndElement() || m_xml.isEndDocument())
            return std::nullopt;
    }
    return std::nullopt;
}

} // namespace import
