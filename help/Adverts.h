// Which advertising page to open, and whether closing the program opens one: draws from the shared generator.
#pragma once
#include <optional>

namespace files {
class Random;
}

namespace help {

// The page number for a draw r in [0, 1): Round(r * 99), 0 to 99, where 0 and
// 99 come half as often as the others.
int pageNumber(double r);
// Closing the program opens a page when Round(r * 9) is 0, that is r <= 1/18.
bool exitChance(double r);

// One draw: the number of the page the advert button opens.
int drawPage(files::Random &random);
// The chance draw of one close and, when it falls, a second draw for the page.
std::optional<int> drawExitPage(files::Random &random);

} // namespace help
