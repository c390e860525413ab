// libFuzzer target: locator conversion, both ways. The locator text sits in a
// buffer of its exact length plus the zero, the grid output in exactly 7 bytes.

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
        Check(std::isfinite(latitude) && std::isfinite(longitude), "non-finite position");
        Check(strnlen(text.get(), 4) == 4, "converted a text shorter than 4 characters");
    }

    if (size >= 16) {
        double lat, lon;
        std::memcpy(&lat, data, sizeof lat);
        std::memcpy(&lon, data + 8, sizeof lon);
        // The map asks only for points on the globe (and longitudes a little
        // beyond, which must fail cleanly).
        if (!std::isfinite(lat) || !std::isfinite(lon) || std::fabs(lat) > 90 || std::fabs(lon) > 360)
            return 0;
        std::unique_ptr<char[]> grid(new char[7]);
        const int written = LatLongToGrid(grid.get(), lat, lon);
        Check(written == 0 || written == 1, "LatLongToGrid result");
        Check(grid[0] == '\0' || written == 0, "text left on failure");
    }
    return 0;
}
