// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/overlay_fields.h"

namespace {

// Builds the constant table that ties each overlay preference to its settings key, its default as
// text, its widget's name and its place in OverlayRecord. The two helpers take a pointer to a bool
// or to a 32-bit member, so a row of the wrong kind does not compile. Each fills one of the last
// two pointers and leaves the other null, which tells a reader of the table the row's type. The
// rows hold member pointers, not values, so one table serves whichever OverlayRecord it is applied
// to.
constexpr OverlayField Switch(const char* key, const char* fallback, const char* widget, bool OverlayRecord::*field)
{
    return {key, fallback, widget, field, nullptr};
}

// The null comes first here: the "MapOffset" row ends in nullptr, &OverlayRecord::MapOffset, while
// "SunOverlay" ends in &OverlayRecord::Sun, nullptr.
constexpr OverlayField Number(const char* key, const char* fallback, const char* widget,
                              std::int32_t OverlayRecord::*field)
{
    return {key, fallback, widget, nullptr, field};
}

}  // namespace

// A row added here needs OverlayFieldCount raised with it, as the compiler refuses more rows than
// that.
const OverlayField OverlayFields[OverlayFieldCount] = {
    Switch("SunOverlay", "true", "SunCheckbox", &OverlayRecord::Sun),
    Switch("MoonOverlay", "true", "MoonCheckbox", &OverlayRecord::Moon),
    Switch("MercuryOverlay", "true", "MercuryCheckbox", &OverlayRecord::Mercury),
    Switch("VenusOverlay", "true", "VenusCheckbox", &OverlayRecord::Venus),
    Switch("MarsOverlay", "true", "MarsCheckbox", &OverlayRecord::Mars),
    Switch("SaturnOverlay", "true", "SaturnCheckbox", &OverlayRecord::Saturn),
    Switch("JupiterOverlay", "true", "JupiterCheckbox", &OverlayRecord::Jupiter),
    Switch("NeptuneOverlay", "true", "NeptuneCheckbox", &OverlayRecord::Neptune),
    Switch("UranusOverlay", "true", "UranusCheckbox", &OverlayRecord::Uranus),
    Switch("PlutoOverlay", "true", "PlutoCheckbox", &OverlayRecord::Pluto),
    Switch("SunShadingOverlay", "false", "SunShadingCheckbox", &OverlayRecord::SunShading),
    Switch("MoonShadingOverlay", "true", "MoonShadingCheckbox", &OverlayRecord::MoonShading),
    Switch("SkyNoiseOverlay", "true", "SkyNoiseCheckbox", &OverlayRecord::SkyNoise),
    Number("StarsMagnitude", "6", "StarsMagnitudeComboBox", &OverlayRecord::StarsMagnitude),
    Switch("StarsOverlay", "true", "StarsCheckbox", &OverlayRecord::Stars),
    Switch("ConstellationsOverlay", "false", "ConstellationsCheckbox", &OverlayRecord::Constellations),
    Switch("LatitudeGridlines", "true", "LatitudeGridlinesCheckbox", &OverlayRecord::LatitudeGridlines),
    Switch("LongitudeGridlines", "true", "LongitudeGridlinesCheckbox", &OverlayRecord::LongitudeGridlines),
    Number("MapOffset", "0", "MapOffsetComboBox", &OverlayRecord::MapOffset),
    Switch("StarChartOverlay", "false", "StarChartCheckbox", &OverlayRecord::StarChart),
    Switch("FavoriteStationsOverlay", "true", "FavoriteStationsCheckbox", &OverlayRecord::FavoriteStations),
};
