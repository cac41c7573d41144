// The media files an imported note's HTML names, pointed to where they are written beside the new dictionary: pictures by <img src>, Anki's [sound:NAME] as <audio>.
#pragma once
#include <QSet>
#include <QString>
#include <QStringList>

namespace import {

class MediaReferences {
public:
    // How a sound plays: by itself, unseen, when the word shows; or with the
    // player's buttons beside the translation.
    enum class Sound { Autoplay, Controls };

    // `names`: the media files written; `folder`: theirs, relative to the
    // dictionary ("Немецкий_files"), empty when they lie beside it.
    MediaReferences(const QStringList &names, const QString &folder);

    // `html` with every reference to one of the names pointed into the
    // folder: the value of <img src=...> (quoted either way or not at all,
    // HTML entities in it undone) and [sound:NAME], which becomes
    // <audio src="..." autoplay hidden> or <audio src="..." controls>.
    // A name not among them is left as it is.
    QString rewrite(const QString &html, Sound sound) const;

    // Where a file is, as the HTML names it: the folder and the name with
    // every byte but letters, digits and "-._~" percent-encoded from UTF-8,
    // so the path is ASCII and a browser finds the file by it.
    QString pathOf(const QString &name) const;

private:
    // The name a reference gives, if it is one of ours; empty otherwise.
    QString known(const QString &written) const;

    QSet<QString> m_names;
    QString m_folder;
};

} // namespace import
