#include "astro/moon.h"
// STUB
MoonFix MoonEphemeris(int, int, int, double, double, double) { return MoonFix{}; }
MoonPlace MoonPosition(const struct tm*, double, double, double) { return MoonPlace{}; }
