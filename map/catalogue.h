// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The compiled-in constellation and deep-sky tables. The three tables list the
// 88 constellations in the same order (alphabetical by Latin name), so one
// index c in 0-87 selects the same constellation in each. The tables are
// written by tools/catalogue/generate.py and are constant for the program's life.

#include <cstdint>

constexpr int ConstellationCount = 88;

struct ConstellationRecord {
    char Abbreviation[5];  // IAU abbreviation in capitals, drawn as the label
    char Name[35];  // Latin name
    double LabelRightAscension;  // hours
    double LabelDeclination;  // degrees
    double Area;  // square degrees
    std::int32_t AreaRank;  // 1 for the largest (Hydra) ... 88 for the smallest (Crux)
};

// One corner of an outline, at equinox B1875 as the boundaries are defined;
// drawn without precession.
struct BoundaryVertex {
    double RightAscension;  // hours
    double Declination;  // degrees
};

struct BoundaryList {
    char Tag[8];  // the abbreviation; "SER1" for Serpens (western part)
    std::int32_t Count;  // number of vertices
    const BoundaryVertex* Vertices;  // the outline in drawing order, first vertex not repeated
};

// Object classes in the order of the NGC 2000.0 type codes.
enum ObjectClass : std::uint32_t {
    NoClass = 0,
    Galaxy = 1,
    OpenCluster = 2,
    GlobularCluster = 3,
    BrightNebula = 4,
    PlanetaryNebula = 5,
    ClusterWithNebula = 6,
    Asterism = 7,
    GalaxyKnot = 8,  // knot or region in another galaxy
    TripleStar = 9,
    DoubleStar = 10,
    SingleStar = 11,
    Uncertain = 12,
    ObjectClassCount = 13,
};

// Bit c set: the star layer draws class c (galaxies, clusters, asterisms, stars).
constexpr std::uint32_t DrawnClassMask = 3726;  // binary 1110 1000 1110

struct CatalogueObject {
    std::uint32_t Number;  // NGC or IC number, 1-7840 (the catalogue letter is not kept)
    std::uint32_t Class;  // ObjectClass
    double RightAscension;  // hours, J2000
    double Declination;  // degrees, J2000
    double Size;  // largest angular size, arcminutes; 0 when not known
    double Magnitude;  // visual magnitude; 0 when not known
};

struct ObjectList {
    char Tag[8];  // the abbreviation ("SER" for both parts of Serpens)
    std::int32_t Count;  // number of objects
    const CatalogueObject* Objects;  // sorted by right ascension, ascending
};

extern const ConstellationRecord ConstellationTable[ConstellationCount];
extern const BoundaryList* const ConstellationBoundaries[ConstellationCount];
extern const ObjectList* const StarCatalogue[ConstellationCount];

// Whether the star layer draws an object of this class and magnitude at the
// magnitude limit `limit`. Classes 12 and above are never drawn; an unknown
// magnitude (0) passes every limit from 0 up.
inline bool IsDrawnObject(std::uint32_t objectClass, double magnitude, double limit)
{
    return objectClass < Uncertain && ((DrawnClassMask >> objectClass) & 1u) != 0 && limit >= magnitude;
}
