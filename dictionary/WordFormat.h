// A dictionary line as the HTML a word page shows: swap, display mask, hidden translation, and the bounds on what a mask may build.
#pragma once
#include "files/Codec.h"

#include <string>
#include <string_view>

namespace dictionary {

// The hidden-translation template: "%t" is replaced by the translation. In the
// view it shows a button "Перевод" that hides itself and reveals the text.
// As UTF-8 text here; hiddenTranslationTemplate gives it in a dictionary's encoding.
inline constexpr std::string_view kHiddenTranslationUtf8 =
    "<font style=\"display:none\" id=\"nodistr\">%t</font><input type=\"submit\" value=\"Перевод\" id=\"btn\" "
    "onClick=\"dis()\"><script language=\"JavaScript\" type=\"text/javascript\"> function dis(){ "
    "btn.style.display=\"none\"; nodistr.style.display=\"\";}</script>";
const std::string &hiddenTranslationTemplate(files::TextEncoding enc);

// The charset the view is told for a dictionary's bytes.
inline const char *charsetOf(files::TextEncoding enc)
{
    return enc == files::TextEncoding::Utf8 ? "utf-8" : "windows-1251";
}

// Every occurrence of `from`, left to right; the search resumes after the inserted text.
void replaceAll(std::string &s, std::string_view from, std::string_view to);
// How many times replaceAll would replace `from`.
size_t countOccurrences(std::string_view s, std::string_view from);

// A mask may repeat "%w" and "%t", and a word may hold "%t" itself, so a few
// kilobytes of dictionary could ask for gigabytes of page. A masked word is
// built only while it stays within this many bytes: far more than any real
// mask gives (a word shown eight times over), and never more than a small
// multiple of what the dictionary already holds.
size_t maskedSizeLimit(size_t lineSize, size_t maskSize);
// Said in front of a word whose mask would pass the limit; it is shown without the mask.
inline constexpr std::string_view kMaskTooLongNoteUtf8 =
    "<p style=\"color:gray\">Маска словаря дала бы для этого слова слишком длинный текст, "
    "поэтому слово показано без маски.</p>";
const std::string &maskTooLongNote(files::TextEncoding enc);
// The most formatLine gives for a line and mask of these sizes.
size_t formattedSizeLimit(size_t lineSize, size_t maskSize);

// The formatting steps, in the order they run.
// Swap: "*" kept in front, word and the rest (after the first TAB) change places.
void swapWordAndTranslation(std::string &line);
// Mask: only for a "*" line when the mask is not empty. False, with the line
// untouched, when the result would pass maskedSizeLimit.
bool applyMask(std::string &line, std::string_view mask);
// Put between a word and its translation on a line no mask laid out, so they
// stand on two lines.
inline constexpr std::string_view kLineBreak = "<br>";
// Hidden translation on: head + template with the tail; off: every TAB
// removed. With `twoLines`, kLineBreak stands between the head and the rest
// (in place of the first TAB).
void finishLine(std::string &line, bool hideTranslation, files::TextEncoding enc, bool twoLines = false);
// All three. A marked line whose mask would pass the limit is shown without
// it (and without its "*"), after the note. A line no mask laid out stands on
// two lines: the word, then the translation.
std::string formatLine(std::string line, std::string_view mask, bool swap, bool hideTranslation,
                       files::TextEncoding enc);

} // namespace dictionary
