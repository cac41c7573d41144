// Spreadsheet text (CSV and TSV) as notes: its separator, encoding and header row found from the file, its quoting undone.
#pragma once
#include "files/Codec.h"
#include "files/Outcome.h"
#include "import/NoteTable.h"

#include <optional>
#include <string_view>

namespace import {

// How a file is read. What is not given is found from the file (see guess).
struct CsvOptions {
    std::optional<char> separator;              // ',', ';' or '\t' (or another byte)
    std::optional<files::TextEncoding> encoding; // UTF-8 (a BOM is dropped) or Windows-1251
    std::optional<bool> header;                  // the first row names the columns
};

// What was found, for the user to confirm.
struct CsvGuess {
    char separator = '\t';
    files::TextEncoding encoding = files::TextEncoding::Utf8;
    bool header = false;
    bool html = false;  // Anki's "#html:true"
    int columns = 0;    // in the widest of the first rows
};

class CsvReader {
public:
    // The most a single field may hold; a longer one is taken for a file
    // that is not a word list.
    static constexpr qsizetype kMaxFieldBytes = 1024 * 1024;

    // The separator (the one of TAB, ";" and "," that splits the first rows
    // most evenly, TAB first on a tie), the encoding (UTF-8 when the bytes
    // are UTF-8, Windows-1251 otherwise) and whether the first row is a
    // header (its cells name word and translation, as "word", "Слово",
    // "Term", "Перевод" do). Anki's text export headers ("#separator:",
    // "#html:", "#columns:") say it outright and are honoured.
    static CsvGuess guess(std::string_view bytes);

    // The notes of the file, read as `options` say and as guessed where they
    // say nothing. Quoting is RFC 4180's: a quoted field may hold separators,
    // line breaks and doubled quotes; in TAB-separated text a field that
    // quotes do not enclose whole ("Ja" sagen) is taken as written, its
    // quotes letters, as Mnemosyne writes it. Empty rows are skipped. Columns Anki's
    // header names "tags" or "deck" go to the notes' tags and deck. A failure
    // (Failure::Step::Format) says what is wrong and where: a quote never
    // closed, text after a closing quote, a field over kMaxFieldBytes, UTF-8
    // mixed with another encoding, no row at all.
    static files::Outcome<NoteTable> read(std::string_view bytes, const CsvOptions &options = {});
};

} // namespace import
