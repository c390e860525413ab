// SPDX-License-Identifier: GPL-3.0-or-later
#include "model/rise_set_basis.h"

// Matches two bases by exact comparison, so a NaN home coordinate makes a basis unequal even to
// itself.
bool RiseSetBasis::operator==(const RiseSetBasis& other) const
{
    if (Panels != other.Panels || Source != other.Source || HomeLatitude != other.HomeLatitude
        || HomeLongitude != other.HomeLongitude || DxValid != other.DxValid)
        return false;
    // The two flags are equal here, so testing one covers both.
    return !DxValid || (DxLatitude == other.DxLatitude && DxLongitude == other.DxLongitude);
}
