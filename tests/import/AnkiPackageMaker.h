// Anki packages made by the tests: a collection's SQLite database of the older or newer schema, zstd, the protobuf entries of the newest kind, the zip around them.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

namespace ankimaker {

struct NoteType {
    int64_t id;
    std::vector<std::string> fields;
};

struct Deck {
    int64_t id;
    std::string name; // nested ones as "A::B"
};

struct Note {
    int64_t id;
    int64_t type;
    std::vector<std::string> fields;
    std::string tags; // as Anki keeps them: " a b "
    int64_t deck;
};

struct Collection {
    std::vector<NoteType> types;
    std::vector<Deck> decks;
    std::vector<Note> notes;
    // Run on the finished database (a trigger, a view...).
    std::string extraSql;
};

enum class Schema {
    Older, // note types and decks as JSON in "col"
    Newer, // in tables of their own, deck names split by 0x1f
};

// The bytes of the collection's database.
std::string database(const Collection &collection, Schema schema);

std::string zstd(const std::string &bytes);

// The protobuf "meta" entry saying `version`.
std::string meta(int version);

struct MediaFile {
    std::string name;
    std::string bytes;
};
// The protobuf list of media files of the newest kind (not compressed), each
// giving the size of its bytes.
std::string mediaList(const std::vector<MediaFile> &files);
// The JSON list of the older kinds: {"0": "name", ...}.
std::string mediaJson(const std::vector<MediaFile> &files);

struct Entry {
    std::string name;
    std::string bytes;
};
// A zip archive of the entries at `path`, deflated.
void zip(const std::string &path, const std::vector<Entry> &entries);

// The entries of a package of the newest kind: meta, collection.anki21b, the
// dummy collection.anki2 older programs see (holding the one note "Обновите
// Anki"), the media list and the files, all compressed.
std::vector<Entry> newestPackage(const Collection &collection, const std::vector<MediaFile> &media);
// The entries of an older package: the collection in `entry`, media as JSON.
std::vector<Entry> olderPackage(const Collection &collection, const std::string &entry,
                                const std::vector<MediaFile> &media);

// A small collection: two note types, nested decks, tags, Cyrillic.
Collection sampleCollection();

} // namespace ankimaker
