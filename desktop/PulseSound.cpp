// Plays "Звук.wav" asynchronously, to its very end, through the PulseAudio server.
#include "desktop/Sound.h"

#include "files/LocalPath.h"

#include <QFile>
#include <algorithm>
#include <condition_variable>
#include <cstdint>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace desktop {

namespace {

// The few pieces of PulseAudio's simple API the player needs. The library is
// loaded when the first sound is played, so a machine without it simply
// stays silent.
namespace pa {
enum SampleFormat : int {
    U8 = 0,
    Alaw = 1,
    Ulaw = 2,
    S16LE = 3,
    Float32LE = 5,
    S32LE = 7,
    S24LE = 9,
};
struct SampleSpec {
    SampleFormat format;
    uint32_t rate;
    uint8_t channels;
};
struct BufferAttr {
    uint32_t maxlength, tlength, prebuf, minreq, fragsize;
};
constexpr int kPlayback = 1;
struct Simple;
using NewFn = Simple *(*)(const char *, const char *, int, const char *, const char *, const SampleSpec *, const void *,
                          const BufferAttr *, int *);
using FreeFn = void (*)(Simple *);
using WriteFn = int (*)(Simple *, const void *, size_t, int *);
using DrainFn = int (*)(Simple *, int *);
using FlushFn = int (*)(Simple *, int *);

struct Api {
    NewFn newStream = nullptr;
    FreeFn free = nullptr;
    WriteFn write = nullptr;
    DrainFn drain = nullptr;
    FlushFn flush = nullptr;
    bool ok() const { return newStream && free && write && drain && flush; }
};

const Api &api()
{
    static const Api a = [] {
        Api r;
        void *lib = dlopen("libpulse-simple.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!lib)
            return r;
        r.newStream = reinterpret_cast<NewFn>(dlsym(lib, "pa_simple_new"));
        r.free = reinterpret_cast<FreeFn>(dlsym(lib, "pa_simple_free"));
        r.write = reinterpret_cast<WriteFn>(dlsym(lib, "pa_simple_write"));
        r.drain = reinterpret_cast<DrainFn>(dlsym(lib, "pa_simple_drain"));
        r.flush = reinterpret_cast<FlushFn>(dlsym(lib, "pa_simple_flush"));
        return r;
    }();
    return a;
}
} // namespace pa

uint32_t le32(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return uint32_t(u[0]) | uint32_t(u[1]) << 8 | uint32_t(u[2]) << 16 | uint32_t(u[3]) << 24;
}
uint16_t le16(const char *p)
{
    const auto *u = reinterpret_cast<const unsigned char *>(p);
    return uint16_t(u[0] | u[1] << 8);
}

// A RIFF WAVE file's sample format and where its samples are. False for
// anything this player cannot hand to the server as it is.
bool parseWav(const QByteArray &file, pa::SampleSpec &sampleSpec, qsizetype &dataPos, qsizetype &dataLen)
{
    const char *d = file.constData();
    const qsizetype n = file.size();
    if (n < 12 || std::memcmp(d, "RIFF", 4) != 0 || std::memcmp(d + 8, "WAVE", 4) != 0)
        return false;
    bool haveFmt = false;
    uint16_t format = 0, channels = 0, bits = 0, blockAlign = 0;
    uint32_t rate = 0;
    qsizetype pos = 12;
    while (pos + 8 <= n) {
        const uint32_t size = le32(d + pos + 4);
        const qsizetype body = pos + 8;
        if (std::memcmp(d + pos, "fmt ", 4) == 0) {
            if (size < 16 || body + 16 > n)
                return false;
            format = le16(d + body);
            channels = le16(d + body + 2);
            rate = le32(d + body + 4);
            blockAlign = le16(d + body + 12);
            bits = le16(d + body + 14);
            if (format == 0xFFFE && size >= 26 && body + 26 <= n) // extensible: the real format leads the sub-format
                format = le16(d + body + 24);
            haveFmt = true;
        } else if (std::memcmp(d + pos, "data", 4) == 0) {
            if (!haveFmt)
                return false;
            dataPos = body;
            // Files written while recording often leave the size unset: take what is there.
            dataLen = std::min<qsizetype>(qsizetype(size), n - body);
            break;
        }
        pos = body + qsizetype(size) + (size & 1);
    }
    if (!haveFmt || dataPos == 0 || channels == 0 || channels > 32 || rate == 0 || rate > 768000)
        return false;
    if (format == 1 && bits == 8)
        sampleSpec.format = pa::U8;
    else if (format == 1 && bits == 16)
        sampleSpec.format = pa::S16LE;
    else if (format == 1 && bits == 24)
        sampleSpec.format = pa::S24LE;
    else if (format == 1 && bits == 32)
        sampleSpec.format = pa::S32LE;
    else if (format == 3 && bits == 32)
        sampleSpec.format = pa::Float32LE;
    else if (format == 6 && bits == 8)
        sampleSpec.format = pa::Alaw;
    else if (format == 7 && bits == 8)
        sampleSpec.format = pa::Ulaw;
    else
        return false;
    if (blockAlign != channels * (bits / 8))
        return false;
    sampleSpec.rate = rate;
    sampleSpec.channels = uint8_t(channels);
    dataLen -= dataLen % blockAlign;
    return dataLen > 0;
}

// One worker thread plays one sound at a time. A new sound cuts the one that
// is playing, as the system's asynchronous player does; a sound is otherwise
// played to its last sample (the stream is drained before it is closed). The
// thread shares the player's state, so the player may go while it still
// plays: the sound is cut and the thread ends.
class PulseSound : public Sound {
public:
    ~PulseSound() override
    {
        std::lock_guard<std::mutex> lock(m_state->mutex);
        m_state->quit = true;
        ++m_state->generation;
        m_state->cv.notify_one();
    }

    void play(const QString &wavPath) override
    {
        State &s = *m_state;
        std::lock_guard<std::mutex> lock(s.mutex);
        s.pending = files::localPath(wavPath);
        s.hasPending = true;
        ++s.generation;
        if (!s.started) {
            s.started = true;
            std::thread([state = m_state] { run(*state); }).detach();
        }
        s.cv.notify_one();
    }

private:
    struct State {
        std::mutex mutex;
        std::condition_variable cv;
        std::string pending;
        bool hasPending = false;
        bool started = false;
        bool quit = false;
        uint64_t generation = 0;

        bool superseded(uint64_t gen)
        {
            std::lock_guard<std::mutex> lock(mutex);
            return generation != gen;
        }
    };

    static void run(State &s)
    {
        for (;;) {
            std::string path;
            uint64_t gen;
            {
                std::unique_lock<std::mutex> lock(s.mutex);
                s.cv.wait(lock, [&s] { return s.hasPending || s.quit; });
                if (s.quit)
                    return;
                path = std::move(s.pending);
                s.hasPending = false;
                gen = s.generation;
            }
            playFile(s, path, gen);
        }
    }

    static void playFile(State &state, const std::string &path, uint64_t gen)
    {
        const pa::Api &a = pa::api();
        if (!a.ok())
            return;
        QFile f(QFile::decodeName(path.c_str()));
        if (!f.open(QIODevice::ReadOnly))
            return;
        const QByteArray bytes = f.readAll();
        pa::SampleSpec sampleSpec{};
        qsizetype pos = 0, len = 0;
        if (!parseWav(bytes, sampleSpec, pos, len))
            return;

        const uint32_t frame =
            sampleSpec.channels * (sampleSpec.format == pa::S16LE                                           ? 2u
                                   : sampleSpec.format == pa::S24LE                                         ? 3u
                                   : (sampleSpec.format == pa::S32LE || sampleSpec.format == pa::Float32LE) ? 4u
                                                                                                            : 1u);
        const uint32_t perSecond = sampleSpec.rate * frame;
        // Writes go out in slices of 50 ms, so a newer sound cuts in quickly;
        // the server holds up to half a second, so a busy machine does not
        // starve the stream.
        const uint32_t chunk = std::max<uint32_t>(frame, perSecond / 20 / frame * frame);
        pa::BufferAttr attr{uint32_t(-1), std::max<uint32_t>(perSecond / 2 / frame * frame, chunk), uint32_t(-1),
                            uint32_t(-1), uint32_t(-1)};
        int err = 0;
        pa::Simple *s =
            a.newStream(nullptr, "Заучник", pa::kPlayback, nullptr, "Звук", &sampleSpec, nullptr, &attr, &err);
        if (!s)
            return; // no server, no device: no sound
        const char *data = bytes.constData() + pos;
        bool cut = false;
        for (qsizetype off = 0; off < len; off += chunk) {
            if (state.superseded(gen)) {
                cut = true;
                break;
            }
            const size_t n = size_t(std::min<qsizetype>(chunk, len - off));
            if (a.write(s, data + off, n, &err) < 0) {
                cut = true;
                break;
            }
        }
        if (cut)
            a.flush(s, &err);
        else
            a.drain(s, &err);
        a.free(s);
    }

    std::shared_ptr<State> m_state = std::make_shared<State>();
};

} // namespace

std::unique_ptr<Sound> makeSound() { return std::make_unique<PulseSound>(); }

} // namespace desktop
