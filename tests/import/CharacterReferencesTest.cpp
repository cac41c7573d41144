// Character references read by XML's five names or by HTML 4's (nbsp as a no-break space or a blank), numeric ones by both, and references that stand for no letter left as written.
#include "import/CharacterReferences.h"

#include <gtest/gtest.h>

using Names = import::CharacterReferences::Names;

TEST(CharacterReferences, ReadsWhatEachReadingTakesAndLeavesTheRest)
{
    const struct {
        const char *text;
        const char *xml;
        const char *html4;
        const char *html4NbspBlank;
    } cases[] = {
        {"дом &amp; сад &lt;b&gt; &quot;x&quot;", "дом & сад <b> \"x\"", "дом & сад <b> \"x\"", "дом & сад <b> \"x\""},
        {"&#233;&#xE9;&#XE9;&#x1F600;", "ééé😀", "ééé😀", "ééé😀"},
        // A reference is read once: "&amp;lt;" is the text "&lt;".
        {"&amp;lt;", "&lt;", "&lt;", "&lt;"},
        // XML's apos is no HTML 4 name; HTML 4's names are none of XML's.
        {"it&apos;s caf&eacute;", "it's caf&eacute;", "it&apos;s café", "it&apos;s café"},
        {"a&nbsp;b", "a&nbsp;b", "a\u00A0b", "a b"},
        // Zeros before the number: XML's reading takes no more digits than a letter needs.
        {"&#00000065;&#x0000041;", "&#00000065;&#x0000041;", "AA", "AA"},
        // No letter: 0, a surrogate, beyond U+10FFFF, too large for a number,
        // an unknown or wrongly cased name, no ";", nothing after "#".
        {"&#0;&#xD800;&#x110000;&#99999999999;&nosuch;&AMP;&amp &#x;&#;& amp;",
         "&#0;&#xD800;&#x110000;&#99999999999;&nosuch;&AMP;&amp &#x;&#;& amp;",
         "&#0;&#xD800;&#x110000;&#99999999999;&nosuch;&AMP;&amp &#x;&#;& amp;",
         "&#0;&#xD800;&#x110000;&#99999999999;&nosuch;&AMP;&amp &#x;&#;& amp;"},
        {"&&amp;;", "&&;", "&&;", "&&;"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.text);
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(import::CharacterReferences::read(text, Names::Xml), QString::fromUtf8(c.xml));
        EXPECT_EQ(import::CharacterReferences::read(text, Names::Html4), QString::fromUtf8(c.html4));
        EXPECT_EQ(import::CharacterReferences::read(text, Names::Html4NbspBlank), QString::fromUtf8(c.html4NbspBlank));
    }
}
