// The program's one pseudo-random generator, Round, and the integer rule for stored text.
#include "files/Random.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <ctime>

namespace files {

void Random::seedFromTime()
{
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm lt{};
    localtime_r(&t, &lt);
    auto ms = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    m_seed = uint32_t(((lt.tm_hour * 60 + lt.tm_min) * 60 + lt.tm_sec) * 1000 + ms);
}

double Random::draw()
{
    m_seed = m_seed * 134775813u + 1u;
    return double(m_seed) / 4294967296.0;
}

long long roundHalfEven(double x)
{
    return (long long)std::nearbyint(x); // the default rounding mode is to nearest, ties to even
}

int32_t textToInt(std::string_view text)
{
    size_t i = 0;
    bool neg = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) {
        neg = text[i] == '-';
        ++i;
    }
    // Counted in 64 bits and held at the limit there, so any run of digits
    // stays within reach of it.
    constexpr int64_t kLimit = int64_t(INT32_MAX) + 1;
    int64_t v = 0;
    for (; i < text.size() && text[i] >= '0' && text[i] <= '9'; ++i)
        v = std::min(v * 10 + (text[i] - '0'), kLimit);
    if (neg)
        return int32_t(-v);
    return int32_t(std::min<int64_t>(v, INT32_MAX));
}

} // namespace files
