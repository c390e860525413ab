#include "astro/locator.h"
// STUB: replaced by the astronomy core.
int GridToLatLong(const char*, double*, double*) { return 1; }
int LatLongToGrid(char* grid, double, double) { grid[0] = 0; return 1; }
double DayNumber(int, int, int, double) { return 0; }
void SubPoint(const struct tm*, double, double, double* lat, double* lon) { *lat = 0; *lon = 0; }
