// The program's one pseudo-random generator, Round, and the integer rule for stored text.
#pragma once
#include <cstdint>
#include <string_view>

namespace files {

// seed := seed * 134775813 + 1 (mod 2^32); a draw is seed / 2^32 in [0, 1).
// One generator serves the whole program; the last seeding stands.
class Random {
public:
    static void seed(uint32_t s);
    static void seedFromTime();
    static uint32_t currentSeed();
    static double draw();
};

// To the nearest integer, an exact half to the even neighbour.
long long roundHalfEven(double x);

// The integer rule: an optional "+" or "-", then decimal digits up to the
// first other character; no digits gives 0. Leading blanks are not skipped.
// A number beyond the 32-bit range gives the nearest end of it.
int32_t textToInt(std::string_view text);

} // namespace files
