// Test text in the program's file encoding.
#pragma once
#include "files/Codec.h"

#include <QString>
#include <string>

namespace testsupport {

// UTF-8 source text as Windows-1251 bytes.
inline std::string cp(const char *utf8) { return files::toCp1251(QString::fromUtf8(utf8)); }

} // namespace testsupport
