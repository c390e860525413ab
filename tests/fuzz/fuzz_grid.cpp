// SPDX-License-Identifier: GPL-3.0-or-later
// libFuzzer target: locator conversion, both ways, and the day count. The
// locator text sits in a buffer of its exact length plus the zero, the grid
// output in exactly 7 bytes.

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "astro/locator.h"

namespace {

void Check(bool ok, const char* what)
{
    if (!ok) {
        std::fprintf(stderr, "broken: %s\n", what);
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    std::unique_ptr<char[]> text(new char[size + 1]);
    std::memcpy(text.get(), data, size);
    text[size] = '\0';

    const double untouched = -12345.0;
    double latitude = untouched, longitude = untouched;
    const int result = GridToLatLong(text.get(), &latitude, &longitude);
    Check(result == 0 || result == 1, "result neither 0 nor 1");
    if (result == 1) {
        Check(latitude == untouched && longitude == untouched, "outputs written on failure");
    } else {
        Check(strnlen(text.get(), 4) == 4, "converted a text shorter than 4 characters");
        // Every accepted locator lies on the globe, at the centre of a subsquare.
        Check(latitude > -90.0 && latitude < 90.0, "latitude off the globe");
        Check(longitude > -180.0 && longitude < 180.0, "longitude off the globe");
        char again[7];
        Check(LatLongToGrid(again, latitude, longitude) == 0, "no locator for an accepted locator's centre");
        double lat2 = untouched, lon2 = untouched;
        Check(GridToLatLong(again, &lat2, &lon2) == 0, "written locator refused");
        // With a subsquare the centre maps back to the same place; without
        // one, to the square's subsquare mm.
        Check(std::fabs(lat2 - latitude) < 1e-9 && std::fabs(lon2 - longitude) < 1e-9, "round trip moved");
    }

    if (size >= 16) {
        double lat, lon;
        std::memcpy(&lat, data, sizeof lat);
        std::memcpy(&lon, data + 8, sizeof lon);
        // Any double at all, not-a-number and 1e300 included: off the globe
        // fails cleanly, on it gives a locator that reads back.
        std::unique_ptr<char[]> grid(new char[7]);
        const int written = LatLongToGrid(grid.get(), lat, lon);
        Check(written == 0 || written == 1, "LatLongToGrid result");
        const bool onGlobe = lat >= -90.0 && lat <= 90.0 && lon >= -180.0 && lon <= 180.0;
        Check((written == 0) == onGlobe, "LatLongToGrid accepts exactly the points of the globe");
        if (written == 1) {
            Check(grid[0] == '\0', "text left on failure");
        } else {
            double back = untouched, backLon = untouched;
            Check(GridToLatLong(grid.get(), &back, &backLon) == 0, "written locator refused");
            Check(std::fabs(back - lat) <= 1.25 / 60.0 + 1e-9 && std::fabs(backLon - lon) <= 2.5 / 60.0 + 1e-9,
                  "written locator's centre is not next to the point");
        }
    }

    // The day count takes any int year.
    if (size >= 4) {
        int year;
        std::memcpy(&year, data, sizeof year);
        Check(std::isfinite(DayNumber(year, 1 + data[0] % 12, 1 + data[size - 1] % 31, 12.0)), "day count");
    }
    return 0;
}
