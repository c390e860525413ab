// SPDX-License-Identifier: GPL-3.0-or-later
// The compiled-in tables: the constellation rows, the official outlines and the
// deep-sky objects as generated from OpenNGC.
#include <QApplication>
#include <cmath>
#include <cstring>

#include "map/catalogue.h"
#include "tests/test_support.h"

namespace {

// Checks the star map's constant tables by pinned sample rows and by sweeps over whole tables. One
// index, 0 to ConstellationCount - 1, selects the same constellation in ConstellationTable,
// ConstellationBoundaries and StarCatalogue, and the sweeps compare the tags to prove that the
// three stay in step. The sampled tests take their rows from the matching _data slot. For the
// object samples, IndexOf turns an abbreviation into that index, or -1 when there is none, and
// Find then searches that constellation's list. Totals pinned at the end of the sweeps catch
// entries lost or added where each remaining one still looks valid.
int IndexOf(const char* abbreviation)
{
    for (int c = 0; c < ConstellationCount; ++c)
        if (std::strcmp(ConstellationTable[c].Abbreviation, abbreviation) == 0)
            return c;
    return -1;
}

// Matches number and class together, so an object filed under another class gives null just like
// an absent one. The index is used unchecked: the caller must rule out IndexOf's -1 first. The
// result points into the constant table.
const CatalogueObject* Find(int c, std::uint32_t number, std::uint32_t objectClass)
{
    const ObjectList* list = StarCatalogue[c];
    for (int i = 0; i < list->Count; ++i)
        if (list->Objects[i].Number == number && list->Objects[i].Class == objectClass)
            return &list->Objects[i];
    return nullptr;
}

}  // namespace

// Qt Test runs each private slot by itself, and a failed check returns from that slot only, so the
// later sweeps still run on a table that an earlier one rejected.
class TestCatalogue : public QObject {
    Q_OBJECT

private slots:
    void constellationRows_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("abbreviation");
        QTest::addColumn<QString>("name");
        QTest::addColumn<double>("labelRa");
        QTest::addColumn<double>("labelDec");
        QTest::addColumn<double>("area");
        QTest::addColumn<int>("rank");
        QTest::newRow("first") << 0 << "AND"
                               << "Andromeda" << 0.5687843 << 38.906066 << 722.28 << 19;
        // The name is compared letter for letter, so changing the spelling in the table means
        // changing this row too.
        QTest::newRow("Antila as spelt") << 1 << "ANT"
                                         << "Antila" << 10.0481195 << -33.230888 << 238.9 << 62;
        QTest::newRow("Camelopardis as spelt") << 10 << "CAM"
                                               << "Camelopardis" << 6.1922732 << 68.490709 << 756.83 << 18;
        QTest::newRow("smallest") << 29 << "CRU"
                                  << "Crux" << 12.3333333 << -59.299916 << 68.45 << 88;
        QTest::newRow("largest") << 41 << "HYA"
                                 << "Hydra" << 10.4663294 << -16.493166 << 1302.84 << 1;
        QTest::newRow("Serpens") << 75 << "SER"
                                 << "Serpens" << 16.3969682 << 4.842604 << 636.93 << 23;
        QTest::newRow("last") << 87 << "VUL"
                              << "Vulpecula" << 20.1969092 << 24.138347 << 268.17 << 55;
    }
    void constellationRows()
    {
        QFETCH(int, index);
        const ConstellationRecord& row = ConstellationTable[index];
        QFETCH(QString, abbreviation);
        QCOMPARE(QString::fromLatin1(row.Abbreviation), abbreviation);
        QFETCH(QString, name);
        QCOMPARE(QString::fromLatin1(row.Name), name);
        QFETCH(double, labelRa);
        // QCOMPARE on doubles allows a relative difference of only about 1e-12, so the sample rows
        // must carry the same digits as the table.
        QCOMPARE(row.LabelRightAscension, labelRa);
        QFETCH(double, labelDec);
        QCOMPARE(row.LabelDeclination, labelDec);
        QFETCH(double, area);
        QCOMPARE(row.Area, area);
        QFETCH(int, rank);
        QCOMPARE(row.AreaRank, rank);
    }

    void tableIsAlphabeticalWithEveryRankOnce()
    {
        // Indexed directly by rank 1 to 88, which leaves slot 0 unused.
        bool seen[89] = {};
        for (int c = 0; c < ConstellationCount; ++c) {
            const ConstellationRecord& row = ConstellationTable[c];
            // The range tests come first because the last term uses the rank as an index; a rank
            // of 89 would otherwise read past the array.
            QVERIFY2(row.AreaRank >= 1 && row.AreaRank <= 88 && !seen[row.AreaRank], row.Name);
            seen[row.AreaRank] = true;
            QCOMPARE(int(std::strlen(row.Abbreviation)), 3);
            // The order is by full name, not abbreviation, and the strict comparison also rejects
            // two rows with the same name.
            if (c > 0)
                QVERIFY2(std::strcmp(ConstellationTable[c - 1].Name, row.Name) < 0, row.Name);
        }
    }

    void outlineExamples_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QVector<double>>("vertices");  // ra, dec pairs
        QTest::newRow("Crux") << 29
                              << QVector<double>{11.8333333, -55, 12.8333333, -55, 12.8333333, -64, 11.8333333, -64};
        // The last corner, at declination -36.75, lies on the straight side that closes the
        // outline: it has the same right ascension as the first corner, at -24. An outline may
        // therefore hold points that are not turns.
        QTest::newRow("Antlia") << 1 << QVector<double>{9.3666667,  -24,        9.75,       -24,        9.75,
                                                        -26.5,      10.25,      -26.5,      10.25,      -29.166667,
                                                        10.5833333, -29.166667, 10.5833333, -31.166667, 10.8333333,
                                                        -31.166667, 10.8333333, -35,        11,         -35,
                                                        11,         -39.75,     9.3666667,  -39.75,     9.3666667,
                                                        -36.75};
    }
    void outlineExamples()
    {
        QFETCH(int, index);
        QFETCH(QVector<double>, vertices);
        const BoundaryList* list = ConstellationBoundaries[index];
        // Must come before the loop: a mismatch ends the test here, so the flat list is not read
        // past its end. Crux has 8 numbers for 4 vertices, and vertex 2 is read from entries 4 and
        // 5 (12.8333333, -64).
        QCOMPARE(list->Count, int(vertices.size() / 2));
        for (int k = 0; k < list->Count; ++k) {
            // Tolerance 1e-6 h and 1e-6 deg: the examples carry 7 digits.
            QCOMPARE_NEAR(list->Vertices[k].RightAscension, vertices[2 * k], 1e-6);
            QCOMPARE_NEAR(list->Vertices[k].Declination, vertices[2 * k + 1], 1e-6);
        }
    }

    void outlinesRunAlongOneCoordinate()
    {
        int total = 0;
        for (int c = 0; c < ConstellationCount; ++c) {
            const BoundaryList* list = ConstellationBoundaries[c];
            QVERIFY(list != nullptr && list->Count >= 4);
            // The Serpens outline is tagged SER1, while its table row and its object list both use
            // plain SER.
            const char* expectedTag = c == 75 ? "SER1" : ConstellationTable[c].Abbreviation;
            QCOMPARE(QString::fromLatin1(list->Tag), QString::fromLatin1(expectedTag));
            total += list->Count;
            for (int k = 0; k < list->Count; ++k) {
                const BoundaryVertex& a = list->Vertices[k];
                // The remainder closes the outline: for the 4 vertices of Crux, side 3 runs from
                // vertex 3 back to vertex 0.
                const BoundaryVertex& b = list->Vertices[(k + 1) % list->Count];
                const bool raChanges = a.RightAscension != b.RightAscension;
                const bool decChanges = a.Declination != b.Declination;
                // Exactly one coordinate may change along a side. Both changing would be a slanted
                // side, and neither would be a repeated vertex. The comparison is exact, so the
                // shared coordinate must be stored identically at both ends.
                QVERIFY2(raChanges != decChanges, qPrintable(QString("%1 side %2").arg(list->Tag).arg(k)));
                // Right ascension is in hours and half open, so a vertex on the 24 h line has to
                // be stored as 0.
                QVERIFY(a.RightAscension >= 0 && a.RightAscension < 24);
                QVERIFY(a.Declination > -90 && a.Declination < 90);
            }
        }
        QCOMPARE(total, 1537);
        QCOMPARE(ConstellationBoundaries[75]->Count, 15);
    }

    void objectListsAreSortedAndTagged()
    {
        int total = 0;
        for (int c = 0; c < ConstellationCount; ++c) {
            const ObjectList* list = StarCatalogue[c];
            QVERIFY(list != nullptr && list->Count > 0);
            QCOMPARE(QString::fromLatin1(list->Tag), QString::fromLatin1(ConstellationTable[c].Abbreviation));
            total += list->Count;
            for (int i = 0; i < list->Count; ++i) {
                const CatalogueObject& o = list->Objects[i];
                QVERIFY(o.Number >= 1 && o.Number <= 7840);
                // classCounts uses the class as an array index without a check of its own, so it
                // relies on this bound holding for the table.
                QVERIFY(o.Class < ObjectClassCount);
                // Zero is allowed because it also stands for a missing value, as with the
                // magnitude of NGC 604 in tellingRows.
                QVERIFY(o.Size >= 0 && o.Magnitude >= 0);
                // Equal right ascensions are allowed here, unlike the strict order of the names;
                // only a step backwards fails.
                if (i > 0)
                    QVERIFY2(list->Objects[i - 1].RightAscension <= o.RightAscension, list->Tag);
            }
        }
        // Equals the sum of the expected numbers in classCounts, so a change to the catalogue's
        // size has to be made in both places.
        QCOMPARE(total, 13226);
    }

    // Objects per class in our catalogue (OpenNGC has no types for 6, 8, 9, 12).
    void classCounts()
    {
        int counts[ObjectClassCount] = {};
        for (int c = 0; c < ConstellationCount; ++c)
            for (int i = 0; i < StarCatalogue[c]->Count; ++i)
                ++counts[StarCatalogue[c]->Objects[i].Class];
        // The position in the list is the class number: entry 1, 10018, counts the galaxies.
        // Moving an object to another class changes two entries but leaves the total at 13226.
        const int expected[ObjectClassCount] = {1079, 10018, 650, 204, 295, 129, 0, 60, 0, 0, 245, 546, 0};
        for (int k = 0; k < int(ObjectClassCount); ++k)
            QCOMPARE(counts[k], expected[k]);
    }

    // The telling rows of the NGC 2000 catalogue as they stand in ours: the
    // object, its class and constellation agree; position within 0.005 h and
    // 0.1 deg (the two catalogues put the centres of large clusters and
    // nebulae a few arcminutes apart); size and magnitude are OpenNGC's own.
    void tellingRows_data()
    {
        QTest::addColumn<QString>("tag");
        // The columns are unsigned, so the rows need the u suffix: Qt Test checks the type of each
        // value against its column when the row is added.
        QTest::addColumn<uint>("number");
        QTest::addColumn<uint>("objectClass");
        QTest::addColumn<double>("ra");
        QTest::addColumn<double>("dec");
        QTest::addColumn<double>("size");
        QTest::addColumn<double>("magnitude");
        QTest::newRow("AND first (IC 5370)") << "AND" << 5370u << 1u << 0.0016667 << 32.75 << 0.78 << 14.9;
        QTest::newRow("AND NGC 224") << "AND" << 224u << 1u << 0.7116667 << 41.2666667 << 177.83 << 4.36;
        QTest::newRow("PER NGC 869") << "PER" << 869u << 2u << 2.3166667 << 57.15 << 14.4 << 4.3;
        QTest::newRow("CEN NGC 5139") << "CEN" << 5139u << 3u << 13.4466667 << -47.4833333 << 27.0 << 6.12;
        QTest::newRow("ORI NGC 1976") << "ORI" << 1976u << 4u << 5.59 << -5.45 << 90.0 << 4.0;
        QTest::newRow("LYR NGC 6720") << "LYR" << 6720u << 5u << 18.8933333 << 33.0333333 << 1.27 << 9.7;
        // OpenNGC lists NGC 604 as an HII region (a nebula), with no magnitude.
        QTest::newRow("TRI NGC 604 as a nebula") << "TRI" << 604u << 4u << 1.575 << 30.8 << 1.93 << 0.0;
        // NGC 3601 is a galaxy in Leo in OpenNGC, not an uncertain object in Coma.
        QTest::newRow("LEO NGC 3601 as a galaxy") << "LEO" << 3601u << 1u << 11.2591667 << 5.1166667 << 0.51 << 14.1;
    }
    void tellingRows()
    {
        QFETCH(QString, tag);
        QFETCH(uint, number);
        QFETCH(uint, objectClass);
        const int c = IndexOf(qPrintable(tag));
        // Stops an unknown tag here, before Find would index the catalogue with -1.
        QVERIFY(c >= 0);
        const CatalogueObject* o = Find(c, number, objectClass);
        QVERIFY2(o != nullptr, "object not in that list with that class");
        QFETCH(double, ra);
        // In hours: 0.005 h is 0.075 degrees, or 4.5 arcminutes, at the equator and less towards
        // the poles. The declination limit of 0.1 degrees is 6 arcminutes.
        QCOMPARE_NEAR(o->RightAscension, ra, 0.005);
        QFETCH(double, dec);
        QCOMPARE_NEAR(o->Declination, dec, 0.1);
        QFETCH(double, size);
        // Tighter than the position limits, because the sample is the catalogue's own value
        // written to two decimals.
        QCOMPARE_NEAR(o->Size, size, 0.005);  // arcmin
        QFETCH(double, magnitude);
        QCOMPARE_NEAR(o->Magnitude, magnitude, 0.005);
    }

    // Pins the place in the list as well as the object: tellingRows would find number 5370
    // anywhere in Andromeda, while this needs it first in right ascension order.
    void firstAndromedaObject()
    {
        const CatalogueObject& o = StarCatalogue[0]->Objects[0];
        QCOMPARE(o.Number, 5370u);
    }
};

HALVORIN_TEST_MAIN(TestCatalogue)
#include "test_catalogue.moc"
