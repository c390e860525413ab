#include "astro/sun.h"
// STUB
SunPlace SunPosition(const struct tm*, double, double) { return SunPlace{}; }
