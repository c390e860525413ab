// SPDX-License-Identifier: GPL-3.0-or-later
#include "astro/sun.h"

#include <cmath>

#include "astro/angles.h"
#include "astro/locator.h"

// Works out where the Sun stands for one observer from five mean elements that vary with the day
// number. SunPosition solves the orbit for distance and longitude, turns that to the equator and
// then to the observer's horizon. Nothing is kept between calls.
SunElements SunMeanElements(double d)
{
    SunElements s;
    // The added 3600000 keeps fmod's argument positive for dates before 2000.
    s.MeanAnomaly = std::fmod(356.047 + 0.9856002585 * d + 3600000.0, 360.0);
    s.Perihelion = 282.9404 + 4.70935e-5 * d;
    s.Eccentricity = 0.016709 - 1.151e-9 * d;
    s.MeanLongitude = std::fmod(s.Perihelion + s.MeanAnomaly + 720.0, 360.0);
    s.Obliquity = 23.4393 - 3.563e-7 * d;
    return s;
}

SunPlace SunPosition(const struct tm* utc, double latitude, double longitude)
{
    const double ut = utc->tm_hour + utc->tm_min / 60.0 + utc->tm_sec / 3600.0;
    const double d = DayNumber(CalendarYear(utc), utc->tm_mon + 1, utc->tm_mday, ut);

    const SunElements elements = SunMeanElements(d);
    const double m = elements.MeanAnomaly;
    const double e = elements.Eccentricity;
    const double w = elements.Perihelion;

    // The anomalies are in degrees, so the eccentricity is scaled to match: 0.0167 becomes about
    // 0.957.
    const double ek = e * DegreesPerRadian;
    const double e0 = m + ek * SinD(m) * (1.0 + e * CosD(m));
    // One Newton step on Kepler's equation from the estimate e0; the orbit is so nearly round that
    // no loop is needed.
    const double ecc = e0 - (e0 - ek * SinD(e0) - m) / (1.0 - e * CosD(e0));

    const double x = CosD(ecc) - e;
    const double y = std::sqrt(1.0 - e * e) * SinD(ecc);
    const double r = std::sqrt(x * x + y * y);
    const double v = Atan2D(y, x);

    const double l = std::fmod(v + w + 720.0, 360.0);
    const double xs = r * CosD(l);
    const double ys = r * SinD(l);

    const double obliquity = elements.Obliquity;
    const double ye = ys * CosD(obliquity);
    const double ze = ys * SinD(obliquity);

    SunPlace place;
    double ra = Atan2D(ye, xs);
    if (ra < 0.0)
        ra += 360.0;
    place.RightAscension = ra;
    place.Declination = Atan2D(ze, std::sqrt(xs * xs + ye * ye));

    // Local sidereal time in hours, east longitude positive. The 48 keeps fmod's argument positive
    // when a western longitude takes off up to 12.
    const double lst = std::fmod((elements.MeanLongitude + 180.0) / 15.0 + ut + longitude / 15.0 + 48.0, 24.0);
    const double h = 15.0 * lst - place.RightAscension;

    const double dec = place.Declination;
    // Atan2D measures from south here, so 180 turns it to north.
    place.Azimuth = std::fmod(
        Atan2D(CosD(dec) * SinD(h), SinD(latitude) * CosD(dec) * CosD(h) - CosD(latitude) * SinD(dec)) + 180.0 + 360.0,
        360.0);
    place.Elevation = AsinD(CosD(latitude) * CosD(dec) * CosD(h) + SinD(latitude) * SinD(dec));
    return place;
}
