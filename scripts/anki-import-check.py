#!/usr/bin/env python3
# Takes an exported Anki package into a new, empty collection with Anki's own
# Python module (Anki 2.1.15's, as Debian 11's package "anki" puts it under
# /usr/share/anki; Debian 12 has none), headless, and prints what came in:
# notes, cards by kind, the deck, the note type's fields, the media files and
# references to files it lacks, and the collection's integrity check.
#   python3 scripts/anki-import-check.py WORDS.apkg
# ANKI_PYTHON names another folder holding the "anki" module (the "anki"
# folder of Anki 2.1.15's source runs as it is). Exits 77 (skip) when there is
# no such module, 1 when no note went in or the collection is damaged.
import os
import sys
import tempfile

package = os.path.abspath(sys.argv[1]) if len(sys.argv) == 2 else sys.exit("usage: anki-import-check.py PACKAGE.apkg")
sys.path.insert(0, os.environ.get("ANKI_PYTHON", "/usr/share/anki"))
try:
    from anki import Collection
    from anki.importing.apkg import AnkiPackageImporter
except ImportError as e:
    print(f"skipped: no Anki Python module ({e})")
    sys.exit(77)

with tempfile.TemporaryDirectory() as scratch:
    # The media folder of collection.anki2 is collection.media beside it.
    col = Collection(os.path.join(scratch, "collection.anki2"))
    importer = AnkiPackageImporter(col, package)
    importer.run()
    col.save()
    notes = col.db.scalar("select count() from notes")
    cards = dict(col.db.all("select type, count() from cards group by type"))
    decks = sorted(d["name"] for d in col.decks.all() if col.db.scalar("select count() from cards where did = ?", d["id"]))
    fields = {m["name"]: [f["name"] for f in m["flds"]] for m in col.models.all()
              if col.db.scalar("select count() from notes where mid = ?", m["id"])}
    media = sorted(os.listdir(col.media.dir()))
    missing = sorted({f for mid, flds in col.db.all("select mid, flds from notes")
                      for f in col.media.filesInStr(mid, flds) if f not in media})
    integrity = col.db.scalar("pragma integrity_check")
    problems, _ok = col.fixIntegrity()
    print(f"notes: {notes}; cards new: {cards.get(0, 0)}, learning: {cards.get(1, 0)}, review: {cards.get(2, 0)}")
    print(f"decks: {decks}; note types: {fields}")
    # A reference the export left out (told by it) is missing here too.
    print(f"media: {len(media)} files; referenced but missing: {missing}")
    print(f"integrity: {integrity}; Anki's own check: {problems}")
    col.close()
    if not notes or integrity != "ok":
        sys.exit(1)
