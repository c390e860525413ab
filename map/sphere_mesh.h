#pragma once
// STUB: the globe's latitude/longitude sphere (filled in by the globe work).
