// A temporary folder for one test, and small file helpers.
#pragma once
#include <string>
#include <string_view>

namespace testsupport {

class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir &) = delete;
    TempDir &operator=(const TempDir &) = delete;
    const std::string &path() const { return m_path; }
    // path() + "/" + name
    std::string file(std::string_view name) const;
    std::string write(std::string_view name, std::string_view bytes) const;
    std::string read(std::string_view name) const;

private:
    std::string m_path;
};

std::string readAll(const std::string &path);
void writeAll(const std::string &path, std::string_view bytes);

} // namespace testsupport
