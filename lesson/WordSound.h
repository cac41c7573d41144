// The sound that comes with each word when the display options ask for it.
#pragma once

namespace app {
class ProgramFolders;
}
namespace desktop {
class Sound;
}
namespace settings {
struct DisplayOptions;
}

namespace lesson {

class WordSound {
public:
    // folders: where "Звук.wav" is looked for, afresh with each word.
    WordSound(desktop::Sound &sound, const app::ProgramFolders &folders);

    // Plays "Звук.wav" when the options have the sound on and the file is
    // there; without the file a word comes silently.
    void playFor(const settings::DisplayOptions &options);

private:
    desktop::Sound &m_sound;
    const app::ProgramFolders &m_folders;
};

} // namespace lesson
