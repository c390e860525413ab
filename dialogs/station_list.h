#pragma once
// STUB: the station list line parser (filled in by the station list work).
