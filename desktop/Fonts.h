// The program's fonts: "MS Sans Serif" stands for a sans-serif face with Cyrillic letters.
#pragma once
#include <QFont>

namespace desktop {

// Maps "MS Sans Serif" to Liberation Sans, whose letters are as wide as the
// original's, or else DejaVu Sans (call once, after the application exists).
void installFontSubstitutes();
// The face in the size `points` has at 96 dpi, given in pixels (8 points: 11 pixels).
QFont msSansSerif(int points, bool bold = false);

// Reads the system's font configuration on a thread of its own while the
// application connects to the display: the first text drawn would otherwise
// wait for it. Call first thing in main.
void readFontConfigurationInBackground();

} // namespace desktop
