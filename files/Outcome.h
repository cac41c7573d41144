// What a step on files gives back: its result, or the failure that stopped it.
#pragma once
#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace files {

// Why a step on a file failed: which step, on which file, and the system's
// error number or, where there is none, the words of whoever failed.
struct Failure {
    enum class Step : uint8_t {
        PathIsFolder,    // the path names a folder where a file should be
        ReadOnly,        // the file exists and may not be written
        CreateTemporary, // no new file can be made in the folder
        Write,           // writing, flushing or closing the file
        Replace,         // the new file cannot take the old one's place
        Open,            // the file cannot be opened
        Read,            // reading it
        NotAFile,        // the path names no regular file (a folder, a FIFO, a device)
        TooLarge,        // it is larger than its reader takes (size says how large)
        Lock,            // it cannot be had alone: the lock fails, or (errorNumber 0)
                         // another program replaces it each time it is locked
        MakeFolder,      // a folder cannot be made
        Copy,            // a file or folder cannot be copied
        Download,        // the file cannot be fetched from the network
        Format,          // what it holds is not what its reader takes (text says what is wrong and where)
    };
    Step what = Step::Open;
    // The file concerned, as the system names it (see localPath).
    std::string path;
    // errno, or 0 when the system gave none.
    int errorNumber = 0;
    // Words from elsewhere (a library's own) when there is no error number.
    QString text;
    // The file's size in bytes, for TooLarge.
    int64_t size = 0;
};

// The result of a step, or its Failure. Test it before taking either:
//     if (auto text = files::readFile(path)) use(*text); else tell(text.failure());
// An outcome left unlooked at is a warning: where one is dropped on purpose,
// a comment at the drop says why.
template <class T>
class [[nodiscard]] Outcome {
public:
    Outcome(T value) : m_state(std::in_place_index<0>, std::move(value)) {}
    Outcome(Failure failure) : m_state(std::in_place_index<1>, std::move(failure)) {}

    bool ok() const { return m_state.index() == 0; }
    explicit operator bool() const { return ok(); }

    // The result, of an outcome that is ok (std::bad_variant_access otherwise).
    T &value() & { return std::get<0>(m_state); }
    const T &value() const & { return std::get<0>(m_state); }
    T &&value() && { return std::get<0>(std::move(m_state)); }
    T &operator*() & { return value(); }
    const T &operator*() const & { return value(); }
    T &&operator*() && { return std::move(*this).value(); }
    T *operator->() { return &value(); }
    const T *operator->() const { return &value(); }
    // The result, or fallback when the step failed.
    T valueOr(T fallback) && { return ok() ? std::move(*this).value() : std::move(fallback); }

    // The failure, of an outcome that is not ok (std::bad_variant_access otherwise).
    const Failure &failure() const { return std::get<1>(m_state); }

private:
    std::variant<T, Failure> m_state;
};

// A step with nothing to give back but whether it failed.
template <>
class [[nodiscard]] Outcome<void> {
public:
    Outcome() = default;
    Outcome(Failure failure) : m_failure(std::move(failure)) {}

    bool ok() const { return !m_failure; }
    explicit operator bool() const { return ok(); }

    // The failure, of an outcome that is not ok (std::bad_optional_access otherwise).
    const Failure &failure() const { return m_failure.value(); }

private:
    std::optional<Failure> m_failure;
};

} // namespace files
