#pragma once
// STUB: the compiled-in constellation and deep-sky tables (filled in by the catalogue work).
