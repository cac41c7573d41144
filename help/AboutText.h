// The text of the about box: the program, its version, the site and the developers' address.
#pragma once
#include <QString>

namespace help {
class DeveloperSite;
}

// Eleven lines joined by CR LF, none after the last; the eighth is empty.
QString aboutText(const help::DeveloperSite &site);
