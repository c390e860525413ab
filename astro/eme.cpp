#include "astro/eme.h"
// STUB
const int SkyTemp144[180] = {};
double SkyTemperature(double, double, double) { return 0; }
double PathLossDb(double) { return 0; }
double DegradationDb(double, double, double) { return 0; }
