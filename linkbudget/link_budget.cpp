// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkbudget/link_budget.h"

#include <algorithm>
#include <cmath>

#include "astro/moon_data.h"
#include "astro/sources.h"

namespace {

// Estimates how far a signal reflected by the Moon stands above a station's noise.
// ComputeLinkBudget drives the rest: ObserveMoon gives the geometry and sky for a station,
// SystemNoise turns that into temperatures, and EchoPowerDbW with SignalToNoiseDb combines both
// into a ratio. Gains, losses and powers are added in decibels while temperatures and pattern
// shares are added linearly, with Linear converting between them. No results are kept here between
// calls; the caller's cache is just passed on to the ephemeris code.
constexpr double Pi = 3.14159265358979323846;
constexpr double DegreesPerRadian = 57.29577951307855;
constexpr double Ln2 = 0.69314718055994531;
// A Gaussian beam's solid angle is pi / (4 ln 2) theta^2.
constexpr double GaussianSolidAngleFactor = Pi / (4.0 * Ln2);
// The whole sphere in square degrees, about 41253, so that beam widths come out in degrees.
constexpr double SquareDegreesPerSphere = 4.0 * Pi * DegreesPerRadian * DegreesPerRadian;
constexpr double ReferenceTemperatureK = 290.0;

struct Vec {
    double x, y, z;
};
double Dot(const Vec& a, const Vec& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
Vec Cross(const Vec& a, const Vec& b)
{
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
}
// The vector must not be zero, since its length is the divisor.
Vec Unit(const Vec& a)
{
    const double n = std::sqrt(Dot(a, a));
    return {a.x / n, a.y / n, a.z / n};
}
Vec FromRaDec(double raDeg, double decDeg)
{
    const double c = std::cos(decDeg / DegreesPerRadian);
    return {c * std::cos(raDeg / DegreesPerRadian), c * std::sin(raDeg / DegreesPerRadian),
            std::sin(decDeg / DegreesPerRadian)};
}
// The arc tangent of cross over dot product stays accurate near 0 and 180 degrees, where an arc
// cosine loses digits. Both grow with the vectors' lengths, so these cancel.
double AngleDeg(const Vec& a, const Vec& b)
{
    return std::atan2(std::sqrt(Dot(Cross(a, b), Cross(a, b))), Dot(a, b)) * DegreesPerRadian;
}

double Linear(double db)
{
    return std::pow(10.0, db / 10.0);
}

// Solid angle of a disc of the given angular diameter (steradians).
double DiscSolidAngle(double diameterDeg)
{
    // The cosine takes half the diameter, the angle from centre to edge. A disc of 0.533 degrees
    // covers about 6.8e-5 steradians.
    return 2.0 * Pi * (1.0 - std::cos(diameterDeg / 2.0 / DegreesPerRadian));
}

struct SunPoint {
    double MHz, K;
};
// Must stay in ascending frequency with values above 0: the lookup stops at the first entry not
// below the frequency, and interpolates in logarithms.
const SunPoint QuietSun[] = {{50.0, 1.0e6},   {144.0, 8.0e5},   {432.0, 3.0e5},  {1296.0, 1.2e5},
                             {2800.0, 4.5e4}, {10368.0, 1.3e4}, {47088.0, 8.0e3}};
constexpr int QuietSunCount = sizeof QuietSun / sizeof QuietSun[0];

// Reduced to (-90, 90]: a polarisation plane has no front and back.
double PlaneAngle(double deg)
{
    // fmod keeps the sign and leaves less than 180 either way, so one correction is enough: 170
    // becomes -10, and -90 becomes 90.
    double a = std::fmod(deg, 180.0);
    if (a > 90.0)
        a -= 180.0;
    else if (a <= -90.0)
        a += 180.0;
    return a;
}

}  // namespace

double BeamWidthDeg(double gainDbi)
{
    // A gain of 30 dBi is 1000 linear and gives about 5.2 degrees; 6 dB more roughly halves the
    // width.
    return std::sqrt(MainBeamEfficiency * SquareDegreesPerSphere / (GaussianSolidAngleFactor * Linear(gainDbi)));
}

double DiscShareOfBeam(double discDiameterDeg, double beamWidthDeg)
{
    const double r = discDiameterDeg / beamWidthDeg;
    // expm1 keeps the digits that 1 - exp would lose for a disc much narrower than the beam. A 0.5
    // degree disc in a 5 degree beam has r = 0.1 and a share of about 0.0069.
    return -std::expm1(-Ln2 * r * r);
}

double MoonNoiseK(double gainDbi, double moonDiameterDeg)
{
    return MoonDiscTemperatureK * MainBeamEfficiency * DiscShareOfBeam(moonDiameterDeg, BeamWidthDeg(gainDbi));
}

double QuietSunTemperatureK(double frequencyMHz)
{
    // Written as a negation so that NaN also takes the first entry instead of reaching the
    // logarithms.
    if (!(frequencyMHz > QuietSun[0].MHz))
        return QuietSun[0].K;
    for (int i = 1; i < QuietSunCount; ++i) {
        if (frequencyMHz <= QuietSun[i].MHz) {
            // t runs from 0 to 1 between the two entries on a logarithmic scale. At 748 MHz, the
            // geometric middle of 432 and 1296, it is 0.5 and the result is about 1.9e5 K.
            const double t =
                std::log(frequencyMHz / QuietSun[i - 1].MHz) / std::log(QuietSun[i].MHz / QuietSun[i - 1].MHz);
            return std::exp(std::log(QuietSun[i - 1].K) + t * std::log(QuietSun[i].K / QuietSun[i - 1].K));
        }
    }
    return QuietSun[QuietSunCount - 1].K;
}

double SidelobeEnvelopeDbi(double gainDbi, double separationDeg)
{
    // Linear turns this value into 0, so close to the axis the main beam alone decides in
    // SunNoiseK.
    if (!(separationDeg >= 1.0))
        return -1.0e9;
    // The slope reaches about -10.03 dBi at 48 degrees, so the step to the constant is negligible.
    // At 10 degrees it gives 7 dBi.
    const double envelope = separationDeg >= 48.0 ? -10.0 : 32.0 - 25.0 * std::log10(separationDeg);
    return std::min(gainDbi, envelope);
}

double SunNoiseK(double gainDbi, double separationDeg, double sunElevationDeg, double frequencyMHz)
{
    if (!(sunElevationDeg > 0.0))
        return 0.0;
    const double brightness = QuietSunTemperatureK(frequencyMHz);
    const double beam = BeamWidthDeg(gainDbi);
    const double r = separationDeg / beam;
    // The exponential is the beam's fall-off: half a beam width off axis, r = 0.5 and the factor
    // is one half.
    const double mainBeam =
        MainBeamEfficiency * brightness * DiscShareOfBeam(SunDiameterDeg, beam) * std::exp(-4.0 * Ln2 * r * r);
    const double sidelobe =
        brightness * DiscSolidAngle(SunDiameterDeg) * Linear(SidelobeEnvelopeDbi(gainDbi, separationDeg)) / (4.0 * Pi);
    // The larger contribution is taken, not the sum, so the same Sun is not counted through both
    // descriptions of the pattern.
    return std::max(mainBeam, sidelobe);
}

double EchoPowerDbW(double powerW, double gainTxDbi, double gainRxDbi, double rangeTxKm, double rangeRxKm,
                    double frequencyMHz)
{
    // The d^4 of the own echo split between the two paths.
    const double pathLoss = 0.5 * (EmePathLossDb(rangeTxKm, frequencyMHz) + EmePathLossDb(rangeRxKm, frequencyMHz));
    // Transmit power must be above 0 W for a finite result. Swapping the two ranges leaves the
    // loss unchanged, so both directions between two stations share it.
    return 10.0 * std::log10(powerW) + gainTxDbi + gainRxDbi - pathLoss;
}

double SignalToNoiseDb(double powerDbW, double tsysK, double bandwidthHz)
{
    // 100 K over 2500 Hz is about -174.6 dBW of noise, so a signal of -190 dBW gives about -15.4
    // dB.
    return powerDbW - 10.0 * std::log10(BoltzmannJPerK * tsysK * bandwidthHz);
}

double PolarisationLossDb(Polarisation sender, Polarisation receiver, double offsetDeg)
{
    const bool senderCircular = sender == Polarisation::Circular;
    const bool receiverCircular = receiver == Polarisation::Circular;
    // Circular polarisation is tested before the adjustable feed: turning a linear antenna cannot
    // recover the half lost against a circular one.
    if (senderCircular && receiverCircular)
        return 0.0;
    if (senderCircular || receiverCircular)
        return 10.0 * std::log10(2.0);
    if (sender == Polarisation::AdjustableLinear || receiver == Polarisation::AdjustableLinear)
        return 0.0;
    // 60 degrees leaves a quarter of the power, a loss of 6.02 dB. Near 90 the logarithm becomes
    // huge or infinite, and both cases end at the cap.
    const double c = std::cos(offsetDeg / DegreesPerRadian);
    const double loss = -10.0 * std::log10(c * c);
    return std::isfinite(loss) ? std::min(loss, MaxPolarisationLossDb) : MaxPolarisationLossDb;
}

StationSky ObserveMoon(const struct tm* utc, double latitude, double longitude, double frequencyMHz,
                       EphemerisCache* cache)
{
    SourceEntry moon = {};
    ComputeSource(SourceId::Moon, CalcPosition, utc, latitude, longitude, frequencyMHz, &moon, cache);
    SourceEntry sun = {};
    ComputeSource(SourceId::Sun, CalcPosition, utc, latitude, longitude, frequencyMHz, &sun, cache);
    // The motion belongs to the instant and MoonSeenFrom applies it to the station. Range,
    // direction and libration come from here, while azimuth, elevation and sky temperature come
    // from ComputeSource.
    const MoonMotion motion = PanelMoonMotion(utc, cache);
    const MoonSight sight = MoonSeenFrom(motion, latitude, longitude);

    const Vec u = {sight.Direction[0], sight.Direction[1], sight.Direction[2]};
    // The zenith is the ellipsoid's normal; the frame is the equator of date.
    const double theta = (motion.GreenwichSiderealDeg + longitude) / DegreesPerRadian;
    const double phi = latitude / DegreesPerRadian;
    const Vec zenith = {std::cos(phi) * std::cos(theta), std::cos(phi) * std::sin(theta), std::sin(phi)};
    // East is perpendicular to the celestial pole and the line of sight, and north completes the
    // frame on the sky. The cross product shrinks with the cosine of declination, but the Moon
    // stays far from the poles, so it can be normalised.
    const Vec east = Unit(Cross({0.0, 0.0, 1.0}, u));
    const Vec north = Cross(u, east);

    StationSky s;
    s.RangeKm = sight.RangeKm;
    s.MoonAzimuthDeg = moon.Azimuth;
    s.MoonElevationDeg = moon.Elevation;
    s.MoonDiameterDeg = 2.0 * std::asin(MoonRadiusKm / sight.RangeKm) * DegreesPerRadian;
    s.SkyTempK = moon.SkyTemp;
    // Right ascension is in hours, 15 degrees each.
    s.SunSeparationDeg = AngleDeg(u, FromRaDec(sun.RightAscension * 15.0, sun.Declination));
    s.SunElevationDeg = sun.Elevation;
    // Measured from north towards east; atan2 keeps the quadrant, which a plain quotient would
    // lose.
    s.ZenithAngleDeg = std::atan2(Dot(zenith, east), Dot(zenith, north)) * DegreesPerRadian;
    s.LibrationSpreadHz = LibrationSpreadHz(sight.LibrationRateRadPerS, frequencyMHz);
    return s;
}

double SpatialOffsetDeg(const StationSky& home, const StationSky& dx)
{
    // Zenith angles of 80 at the DX and -60 at home differ by 140, which is the same plane as -40.
    return PlaneAngle(dx.ZenithAngleDeg - home.ZenithAngleDeg);
}

NoiseBudget SystemNoise(const StationParameters& p, const StationSky& sky, double frequencyMHz)
{
    const double gain = AntennaGainDbi(p, frequencyMHz);
    NoiseBudget n;
    // At most 0.75, even when the disc fills the beam, so the sky's share below cannot drop under
    // 0.2.
    const double moonShare = MainBeamEfficiency * DiscShareOfBeam(sky.MoonDiameterDeg, BeamWidthDeg(gain));
    n.MoonK = MoonDiscTemperatureK * moonShare;
    // Sky, Moon and ground shares add up to 1. The Sun is added on top without taking anything
    // from the sky's share.
    n.SkyK = (1.0 - GroundSpillover - moonShare) * sky.SkyTempK;
    n.GroundK = GroundSpillover * GroundTemperatureK;
    n.SunK = (1.0 - GroundSpillover) * SunNoiseK(gain, sky.SunSeparationDeg, sky.SunElevationDeg, frequencyMHz);
    n.AntennaK = n.SkyK + n.MoonK + n.SunK + n.GroundK;
    const double loss = Linear(p.FeedLossDb);
    // A 1 dB feed loss is a factor of 1.259: it adds about 75 K of its own and raises the
    // receiver's part by the same factor, as all is referred to the antenna.
    n.FeedK = (loss - 1.0) * ReferenceTemperatureK;
    n.ReceiverK = loss * ReceiverNoiseK(p);
    n.SystemK = n.AntennaK + n.FeedK + n.ReceiverK;
    return n;
}

LinkBudget ComputeLinkBudget(const struct tm* utc, double frequencyMHz, double homeLatitude, double homeLongitude,
                             const StationParameters& home, bool haveDx, double dxLatitude, double dxLongitude,
                             const StationParameters& dx, EphemerisCache* cache)
{
    // Zeroed first, so without a DX its fields read 0; the DX arguments are then not used.
    LinkBudget b = {};
    b.Home = ObserveMoon(utc, homeLatitude, homeLongitude, frequencyMHz, cache);
    b.HomeNoise = SystemNoise(home, b.Home, frequencyMHz);
    b.HomeGainDbi = AntennaGainDbi(home, frequencyMHz);
    b.HomeBeamWidthDeg = BeamWidthDeg(b.HomeGainDbi);
    b.EchoPathLossDb = EmePathLossDb(b.Home.RangeKm, frequencyMHz);
    // An own echo uses the same gain and range both ways, and no polarisation loss is charged.
    b.EchoPowerDbW =
        EchoPowerDbW(home.PowerW, b.HomeGainDbi, b.HomeGainDbi, b.Home.RangeKm, b.Home.RangeKm, frequencyMHz);
    b.EchoSnrDb = SignalToNoiseDb(b.EchoPowerDbW, b.HomeNoise.SystemK, NoiseBandwidthHz(home));
    b.EchoMarginDb = b.EchoSnrDb - ThresholdDb(home);
    b.HaveDx = haveDx;
    if (!haveDx)
        return b;
    b.Dx = ObserveMoon(utc, dxLatitude, dxLongitude, frequencyMHz, cache);
    b.DxNoise = SystemNoise(dx, b.Dx, frequencyMHz);
    b.DxGainDbi = AntennaGainDbi(dx, frequencyMHz);
    b.SpatialOffsetDeg = SpatialOffsetDeg(b.Home, b.Dx);
    b.PolarisationLossDb = PolarisationLossDb(dx.Pol, home.Pol, b.SpatialOffsetDeg);
    b.DxPathLossDb = 0.5 * (EmePathLossDb(b.Home.RangeKm, frequencyMHz) + EmePathLossDb(b.Dx.RangeKm, frequencyMHz));
    // What home hears: the DX's power and both gains, judged below against home's noise, bandwidth
    // and threshold.
    const double dxAtHome =
        EchoPowerDbW(dx.PowerW, b.DxGainDbi, b.HomeGainDbi, b.Dx.RangeKm, b.Home.RangeKm, frequencyMHz)
        - b.PolarisationLossDb;
    b.DxSnrDb = SignalToNoiseDb(dxAtHome, b.HomeNoise.SystemK, NoiseBandwidthHz(home));
    b.DxMarginDb = b.DxSnrDb - ThresholdDb(home);
    // The reverse direction, judged against the DX's noise, bandwidth and threshold, so the two
    // margins can differ although path and polarisation loss agree.
    const double homeAtDx =
        EchoPowerDbW(home.PowerW, b.HomeGainDbi, b.DxGainDbi, b.Home.RangeKm, b.Dx.RangeKm, frequencyMHz)
        - PolarisationLossDb(home.Pol, dx.Pol, b.SpatialOffsetDeg);
    b.HomeAtDxSnrDb = SignalToNoiseDb(homeAtDx, b.DxNoise.SystemK, NoiseBandwidthHz(dx));
    b.HomeAtDxMarginDb = b.HomeAtDxSnrDb - ThresholdDb(dx);
    return b;
}
