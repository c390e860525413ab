#pragma once
// STUB: the shading picture computed into image memory (filled in by the map work).
