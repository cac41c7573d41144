// The sound that comes with each word when the display options ask for it.
#include "lesson/WordSound.h"

#include "app/ProgramFolders.h"
#include "desktop/Sound.h"
#include "settings/SettingsTable.h"

#include <QFileInfo>

namespace lesson {

WordSound::WordSound(desktop::Sound &sound, const app::ProgramFolders &folders) : m_sound(sound), m_folders(folders) {}

void WordSound::playFor(const settings::DisplayOptions &options)
{
    if (!options.sound)
        return;
    const QString wav = m_folders.shippedFile(QStringLiteral("Звук.wav"));
    if (QFileInfo(wav).isFile())
        m_sound.play(wav);
}

} // namespace lesson
