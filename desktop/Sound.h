// A short sound played without waiting for it.
#pragma once
#include <QString>
#include <memory>

namespace desktop {

class Sound {
public:
    virtual ~Sound() = default;
    // Starts playing a WAV file and returns at once; problems are silent.
    virtual void play(const QString &wavPath) = 0;
};

// Through the PulseAudio server (PipeWire's too), loaded when the first sound plays.
std::unique_ptr<Sound> makeSound();

} // namespace desktop
