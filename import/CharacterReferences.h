// HTML's character references (&amp;, &#233;, &#xE9;) read as the letters they stand for, by HTML 4's names or by XML's few.
#pragma once
#include <QString>

namespace import {

class CharacterReferences {
public:
    // Which references a text's reader takes besides the numeric ones.
    enum class Names {
        // XML's five (amp, lt, gt, quot, apos), as a file name in an
        // attribute holds them; a numeric reference is read only when written
        // with at most 7 decimal or 6 hex digits.
        Xml,
        // HTML 4's, as Anki reads them (apos is not among them), nbsp as
        // the no-break space U+00A0.
        Html4,
        // HTML 4's, nbsp as a plain blank: as Anki sorts and compares fields.
        Html4NbspBlank,
    };

    // `text` with every reference `names` takes, "&name;", "&#decimal;" or
    // "&#xhex;", as its letter. One that stands for no letter (an unknown
    // name, 0, a surrogate, beyond U+10FFFF) or lacks its ";" stays as written.
    static QString read(const QString &text, Names names);
};

} // namespace import
