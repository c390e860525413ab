// SPDX-License-Identifier: GPL-3.0-or-later
// A fixture for the include check: never compiled.
#include "../../astro/angles.h"
