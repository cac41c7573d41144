// Which advertising page to open, and whether closing the program opens one: draws from the shared generator.
#include "help/Adverts.h"

#include "files/Random.h"

namespace help {

int pageNumber(double r) { return int(files::roundHalfEven(r * 99)); }

bool exitChance(double r) { return files::roundHalfEven(r * 9) == 0; }

int drawPage(files::Random &random) { return pageNumber(random.draw()); }

std::optional<int> drawExitPage(files::Random &random)
{
    if (!exitChance(random.draw()))
        return std::nullopt;
    return drawPage(random);
}

} // namespace help
