// Which advertising page to open, and whether closing the program opens one: draws from the shared generator.
#include "help/Adverts.h"

#include "platform/Random.h"

namespace help {

int pageNumber(double r) { return int(platform::roundHalfEven(r * 99)); }

bool exitChance(double r) { return platform::roundHalfEven(r * 9) == 0; }

int drawPage() { return pageNumber(platform::Random::draw()); }

std::optional<int> drawExitPage()
{
    if (!exitChance(platform::Random::draw()))
        return std::nullopt;
    return drawPage();
}

} // namespace help
