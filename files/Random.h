// The program's one pseudo-random generator, Round, and the integer rule for stored text.
#pragma once
#include <cstdint>
#include <string_view>

namespace files {

// seed := seed * 134775813 + 1 (mod 2^32); a draw is seed / 2^32 in [0, 1).
// The program makes one and hands it to all that draw: one generator serves
// the whole program, and the last seeding stands.
class Random {
public:
    void seed(uint32_t s) { m_seed = s; }
    // Milliseconds since midnight, local time.
    void seedFromTime();
    uint32_t currentSeed() const { return m_seed; }
    double draw();

private:
    uint32_t m_seed = 0;
};

// To the nearest integer, an exact half to the even neighbour.
long long roundHalfEven(double x);

// The integer rule: an optional "+" or "-", then decimal digits up to the
// first other character; no digits gives 0. Leading blanks are not skipped.
// A number beyond the 32-bit range gives the nearest end of it.
int32_t textToInt(std::string_view text);

} // namespace files
