// SPDX-License-Identifier: GPL-3.0-or-later
// The star and constellation layer: which objects are drawn, their colour,
// the outlines with their stubs at the map's edges, and the labels.
#include <QApplication>
#include <QPainter>
#include <cstring>
#include <ctime>
#include <set>

#include "app/mainwindow.h"
#include "astro/locator.h"
#include "map/catalogue.h"
#include "map/map_view.h"
#include "map/star_layer.h"
#include "model/model.h"
#include "platform/time64.h"
#include "tests/stars/recording_device.h"
#include "tests/test_support.h"
#include "tests/window_with_state.h"

namespace {

// Draws the map's stars, constellation outlines and labels on a recording paint device, then
// compares the recorded dots, lines and texts with the catalogue tables. Drawing through the map
// goes by way of Record, which clears the device, runs the drawing and returns the UTC second it
// used; PixelOf turns that same second into expected pixels, since sky positions move with the
// clock. The window, its settings and the device are shared by the test slots, so a test that
// depends on the magnitude limit sets it before it draws. initTestCase has to come first, because
// it creates the window and fixes the map's size.
bool SameSecond(const struct tm& a, const struct tm& b)
{
    return a.tm_sec == b.tm_sec && a.tm_min == b.tm_min && a.tm_hour == b.tm_hour && a.tm_mday == b.tm_mday
        && a.tm_mon == b.tm_mon && a.tm_year == b.tm_year;
}

// The pixel of a longitude on a map `width` wide, turned by `offsetHours`.
int PixelX(double longitude, int width, int offsetHours)
{
    // The cast cuts off the fraction: on a 1600 pixel map a pixel is 0.225 degrees, so longitude
    // -170 gives 10 / 0.225 = 44.4, pixel 44, and +170 gives pixel 1555.
    const int x0 = static_cast<int>((longitude + 180.0) / (360.0 / width));
    // The hour step is an integer division, 1600 / 24 = 66, so 12 hours shift by 792 pixels and
    // not 800. The remainder wraps a point pushed past the right edge back to the left: 1555 + 792
    // = 2347 becomes 747.
    return (x0 + (width / 24) * offsetHours) % width;
}

// The expected classes, written out here instead of being taken from the layer's own mask, so that
// a change to the mask shows up as a failure. The numbers are positions in the names table of
// classMask_data.
const std::set<std::uint32_t> DrawnClasses = {1, 2, 3, 7, 9, 10, 11};

}  // namespace

class TestStarLayer : public QObject {
    Q_OBJECT

    testsupport::WindowWithState window;
    // Holds what the last drawing left behind. Results must be read before the next Record or
    // Clear.
    RecordingDevice device;

    // Takes the place on Earth above which the object stands at utc and asks the map itself for
    // its pixel, so the current map size and offset are already accounted for. Pass the time
    // returned by Record, or the result can be a pixel off.
    QPoint PixelOf(const struct tm& utc, double ra, double dec)
    {
        double latitude = 0, longitude = 0;
        SubPoint(&utc, ra, dec, &latitude, &longitude);
        QPoint p;
        window->Map().LatLongToPoint(latitude, longitude, &p);
        return p;
    }

    // Runs draw on the recording device; returns the UTC time the drawing saw
    // (retrying when the clock's second turned during the drawing).
    template <typename F>
    struct tm Record(F&& draw)
    {
        // A drawing that straddles two seconds has no single time to check against, so it is
        // thrown away and repeated until the second is the same before and after.
        for (;;) {
            // Clearing belongs inside the loop: otherwise the dots of a discarded attempt would be
            // counted with those of the next.
            device.engine.Clear();
            const struct tm before = window->State.SimulatedUtc();
            {
                // The inner block ends the painter before the clock is read again and before a
                // retry opens another painter on the same device.
                QPainter painter(&device);
                draw(painter);
            }
            const struct tm after = window->State.SimulatedUtc();
            if (SameSecond(before, after))
                return before;
        }
    }

    int DrawAllStars(int limit)
    {
        // The limit stays set after the call; nothing puts the former value back.
        window->State.OverlaySettings.StarsMagnitude = limit;
        Record([&](QPainter& painter) {
            // All constellations go into one recording, so the dot count is the total over the
            // whole catalogue.
            for (int c = 0; c < ConstellationCount; ++c)
                window->Map().DrawMapStars(&painter, c);
        });
        return int(device.engine.dots.size());
    }

private slots:
    void initTestCase()
    {
        window = testsupport::MakeWindowWithState();
        // At 1600 by 800 pixels a degree is 4.44 pixels in both directions. The exact pixel
        // comparisons and the label distances rely on this picture staying in place.
        window->Map().Pictures().BaseMap = QPixmap(1600, 800);
        window->State.OverlaySettings.MapOffset = 0;
    }
    void cleanupTestCase() { window.reset(); }

    void classMask_data()
    {
        QTest::addColumn<uint>("objectClass");
        QTest::addColumn<bool>("drawn");
        const char* names[] = {"no class",      "galaxy",           "open cluster",        "globular cluster",
                               "bright nebula", "planetary nebula", "cluster with nebula", "asterism",
                               "galaxy knot",   "triple star",      "double star",         "single star",
                               "uncertain"};
        // The loop index is both the row and the class number, so the order of names matters and
        // the bound must equal its length.
        for (uint k = 0; k < 13; ++k)
            QTest::newRow(names[k]) << k << (DrawnClasses.count(k) == 1);
        QTest::newRow("13, above the table") << 13u << false;
        QTest::newRow("31") << 31u << false;
        QTest::newRow("40, past the mask's width") << 40u << false;
    }
    void classMask()
    {
        QFETCH(uint, objectClass);
        QFETCH(bool, drawn);
        // The first call uses a known magnitude well within the limit, the second an unknown one
        // (0) at limit 0. In both the magnitude passes, which leaves the class alone to decide.
        QCOMPARE(IsDrawnObject(objectClass, 5.0, 20.0), drawn);
        QCOMPARE(IsDrawnObject(objectClass, 0.0, 0.0), drawn);
    }

    // Every dot drawn belongs to an object of a drawn class: the n-th dot of a
    // constellation is its n-th object that passes, never a nebula.
    void drawnDotsFollowTheMask()
    {
        window->State.OverlaySettings.StarsMagnitude = 20;
        for (int c = 0; c < ConstellationCount; ++c) {
            // One recording per constellation keeps each drawing short, and the returned time
            // holds for every dot in it.
            const struct tm utc = Record([&](QPainter& painter) { window->Map().DrawMapStars(&painter, c); });
            const ObjectList* list = StarCatalogue[c];
            size_t n = 0;
            for (int i = 0; i < list->Count; ++i) {
                const CatalogueObject& o = list->Objects[i];
                // Magnitude 0 means unknown and passes here, as it does in the layer. The skip
                // must leave n alone, because a skipped object has no dot.
                if (DrawnClasses.count(o.Class) == 0 || o.Magnitude > 20)
                    continue;
                QVERIFY(n < device.engine.dots.size());
                QCOMPARE(device.engine.dots[n].Centre(), PixelOf(utc, o.RightAscension, o.Declination));
                ++n;
            }
            // The loop has shown that no dot is missing; this shows that none is left over.
            QCOMPARE(device.engine.dots.size(), n);
        }
    }

    // Our catalogue's dots per magnitude limit. OpenNGC gives most objects a
    // magnitude, so far fewer pass every limit as "unknown" than in NGC 2000.
    void countsPerLimit_data()
    {
        // The counts belong to the catalogue's present contents and change with its data. Unknown
        // magnitudes are included from limit 0 upwards: limit 6 gives 1232, which is 49 more than
        // the 1183 at limit 0. At -1 even the unknown ones are left out.
        QTest::addColumn<int>("limit");
        QTest::addColumn<int>("dots");
        QTest::newRow("-1: nothing") << -1 << 0;
        QTest::newRow("0: unknown magnitudes only") << 0 << 1183;
        QTest::newRow("6 (default)") << 6 << 1232;
        QTest::newRow("10") << 10 << 1574;
        QTest::newRow("15") << 15 << 8564;
        QTest::newRow("20 (largest)") << 20 << 11722;
    }
    void countsPerLimit()
    {
        QFETCH(int, limit);
        QFETCH(int, dots);
        QCOMPARE(DrawAllStars(limit), dots);
    }

    // Counts the unknown magnitudes from the catalogue itself, so this still holds when new data
    // changes the fixed number in countsPerLimit_data.
    void limitZeroKeepsOnlyUnknownMagnitudes()
    {
        int expected = 0;
        for (int c = 0; c < ConstellationCount; ++c)
            for (int i = 0; i < StarCatalogue[c]->Count; ++i) {
                const CatalogueObject& o = StarCatalogue[c]->Objects[i];
                if (DrawnClasses.count(o.Class) && o.Magnitude == 0)
                    ++expected;
            }
        QCOMPARE(DrawAllStars(0), expected);
    }

    // Each boundary value belongs to the band above it: 0.1499 is still #a0d7ff, while 0.15 is
    // already #d7e8ff. An unknown size, stored as 0, gets the colour of the band from -0.16 up to
    // 0.15.
    void colourRule_data()
    {
        QTest::addColumn<double>("dimension");
        QTest::addColumn<QString>("colour");
        QTest::newRow("-0.17") << -0.17 << "#a09eff";
        QTest::newRow("-0.16 (boundary)") << -0.16 << "#a0d7ff";
        QTest::newRow("0 (unknown size)") << 0.0 << "#a0d7ff";
        QTest::newRow("0.1499") << 0.1499 << "#a0d7ff";
        QTest::newRow("0.15 (boundary)") << 0.15 << "#d7e8ff";
        QTest::newRow("0.45 (boundary)") << 0.45 << "#ffffff";
        QTest::newRow("0.68 (boundary)") << 0.68 << "#ffffdc";
        QTest::newRow("1.15 (boundary)") << 1.15 << "#ffe6aa";
        QTest::newRow("1.5999") << 1.5999 << "#ffe6aa";
        QTest::newRow("1.6 (boundary)") << 1.6 << "#ffd7b1";
        QTest::newRow("300") << 300.0 << "#ffd7b1";
    }
    void colourRule()
    {
        QFETCH(double, dimension);
        QFETCH(QString, colour);
        QColor drawn;
        int radius = 0;
        // The magnitude is held at 10, so the radius has to stay 1 whatever the dimension.
        MapView::StarAttributes(10.0, dimension, &drawn, &radius);
        QCOMPARE(drawn.name(), colour);
        QCOMPARE(radius, 1);
    }

    // Only a magnitude below zero gets the larger dot. Exactly 0 stands for unknown and must not
    // count as bright.
    void radiusRule_data()
    {
        QTest::addColumn<double>("magnitude");
        QTest::addColumn<int>("radius");
        QTest::newRow("-1.5") << -1.5 << 2;
        QTest::newRow("-0.01") << -0.01 << 2;
        QTest::newRow("0 (unknown)") << 0.0 << 1;
        QTest::newRow("21") << 21.0 << 1;
    }
    void radiusRule()
    {
        QFETCH(double, magnitude);
        QFETCH(int, radius);
        QColor colour;
        int drawn = 0;
        MapView::StarAttributes(magnitude, 1.0, &colour, &drawn);
        QCOMPARE(drawn, radius);
    }

    // Follows one known object, NGC 224, from the catalogue to its recorded dot. Its colour is the
    // one colourRule_data expects from dimension 1.6 upwards.
    void andromedaGalaxyDot()
    {
        window->State.OverlaySettings.StarsMagnitude = 6;
        Record([&](QPainter& painter) { window->Map().DrawMapStars(&painter, 0); });
        const ObjectList* list = StarCatalogue[0];
        size_t n = 0;
        for (int i = 0; i < list->Count; ++i) {
            const CatalogueObject& o = list->Objects[i];
            if (!IsDrawnObject(o.Class, o.Magnitude, 6))
                continue;
            // Here n is the number of objects drawn before this one, which is the index of its
            // dot. at() throws if the recording is shorter than that.
            if (o.Number == 224) {
                const RecordedDot& dot = device.engine.dots.at(n);
                QCOMPARE(dot.pen.name(), QString("#ffd7b1"));
                QCOMPARE(dot.brush.name(), QString("#ffd7b1"));
                QCOMPARE(dot.rect.size(), QSize(2, 2));  // radius 1 pixel
                return;
            }
            ++n;
        }
        QFAIL("NGC 224 not drawn");
    }

    // 88 is the first index after VUL at 87; the others lie far above the table and below it.
    void badIndexDrawsNothing_data()
    {
        QTest::addColumn<int>("source");
        QTest::newRow("88") << 88;
        QTest::newRow("1000") << 1000;
        QTest::newRow("-1") << -1;
    }
    void badIndexDrawsNothing()
    {
        QFETCH(int, source);
        // With the largest limit, an empty recording cannot be put down to the magnitudes.
        window->State.OverlaySettings.StarsMagnitude = 20;
        const struct tm utc = Record([&](QPainter& painter) {
            window->Map().DrawMapStars(&painter, source);
            window->Map().DrawMapConstellation(&painter, source);
            window->Map().DrawConstellationLabel(&painter, source, window->State.SimulatedUtc());
        });
        Q_UNUSED(utc);
        QVERIFY(device.engine.dots.empty());
        QVERIFY(device.engine.lines.empty());
        QVERIFY(device.engine.texts.empty());
    }

    // Crux: four vertices, three sides; the closing side is left out.
    void cruxDrawnAsThreeSides()
    {
        // At 2024-03-21 00:00 UT Crux stands near longitude 6 E, well away from
        // the map's edges, where its sides would become edge stubs.
        std::int32_t& offset = window->State.TimeOffset;
        // QCOMPARE leaves the function on failure, so the offset is put back by a destructor.
        // Without it the tests that follow would run at the shifted time.
        struct RestoreOffset {
            std::int32_t& offset;
            std::int32_t saved;
            ~RestoreOffset() { offset = saved; }
        } restore{offset, offset};
        // The offset is the wanted time minus the present one, in seconds, negative for a date in
        // the past. 32 bits hold about 68 years either way.
        offset = static_cast<std::int32_t>(platform::UtcFromCalendar(2024, 3, 21, 0, 0, 0) - _time64(nullptr));
        const struct tm utc = Record([&](QPainter& painter) { window->Map().DrawMapConstellation(&painter, 29); });
        const BoundaryList* crux = ConstellationBoundaries[29];
        QPoint v[4];
        for (int k = 0; k < 4; ++k)
            v[k] = PixelOf(utc, crux->Vertices[k].RightAscension, crux->Vertices[k].Declination);
        const auto& lines = device.engine.lines;
        QCOMPARE(int(lines.size()), 3);
        for (int k = 1; k < 4; ++k) {
            QCOMPARE(lines[k - 1].p1(), v[k]);
            QCOMPARE(lines[k - 1].p2(), v[k - 1]);
        }
    }

    // An outline of n vertices has n - 1 sides. With 1537 vertices in 88 outlines that makes 1449
    // sides, hence between 1449 lines and, if each side were split, 2898.
    void everyOutlineDrawsOneSideFewerThanVertices()
    {
        const struct tm utc = Record([&](QPainter& painter) {
            for (int c = 0; c < ConstellationCount; ++c)
                window->Map().DrawMapConstellation(&painter, c);
        });
        Q_UNUSED(utc);
        // Sides drawn as two stubs add one line each.
        QVERIFY(int(device.engine.lines.size()) >= 1537 - 88);
        QVERIFY(int(device.engine.lines.size()) <= 2 * (1537 - 88));
    }

    // One side from longitude `from` to `to` (previous vertex, then current).
    void sideStubs_data()
    {
        // What counts is the distance in pixels after the offset is applied. -100 and +100 land on
        // 355 and 1244, 889 apart, and are split; -77 and +78 land on 457 and 1146, 689 apart, and
        // are not. With offset 3, 120 and 140 become 1531 and 20, so a short side meets the edge.
        QTest::addColumn<double>("from");
        QTest::addColumn<double>("to");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("stubs");
        QTest::newRow("-170 to +170: across 180") << -170.0 << 170.0 << 0 << true;
        QTest::newRow("+170 to -170: across 180") << 170.0 << -170.0 << 0 << true;
        QTest::newRow("-10 to +10: across 0") << -10.0 << 10.0 << 0 << false;
        QTest::newRow("-100 to +100: 200 deg apart") << -100.0 << 100.0 << 0 << true;
        QTest::newRow("+100 to -100") << 100.0 << -100.0 << 0 << true;
        QTest::newRow("-77 to +78: a 155 deg side across 0") << -77.0 << 78.0 << 0 << false;
        QTest::newRow("offset 12: -170 to +170 is mid-map") << -170.0 << 170.0 << 12 << false;
        QTest::newRow("offset 12: -10 to +10 meets the edge") << -10.0 << 10.0 << 12 << true;
        QTest::newRow("offset 3: 120 to 140 meets the edge") << 120.0 << 140.0 << 3 << true;
    }
    void sideStubs()
    {
        QFETCH(double, from);
        QFETCH(double, to);
        QFETCH(int, offset);
        QFETCH(bool, stubs);
        const int width = 1600;
        // The two heights differ so that a stub drawn at the wrong end's height is noticed.
        const QPoint p(PixelX(from, width, offset), 300), q(PixelX(to, width, offset), 500);
        device.engine.Clear();
        {
            QPainter painter(&device);
            DrawBoundarySide(&painter, p, q, width);
        }
        const auto& lines = device.engine.lines;
        if (!stubs) {
            QCOMPARE(int(lines.size()), 1);
            QCOMPARE(lines[0], QLine(q, p));
            return;
        }
        QCOMPARE(int(lines.size()), 2);
        // The stubs come in a fixed order, right one first, whichever end was the previous vertex.
        // For -170 to +170 they run from 1555 to 1599 and from 44 to 1, each level with its own
        // point.
        const QPoint& right = p.x() > q.x() ? p : q;
        const QPoint& left = p.x() > q.x() ? q : p;
        QCOMPARE(lines[0], QLine(right, QPoint(width - 1, right.y())));
        QCOMPARE(lines[1], QLine(left, QPoint(1, left.y())));
    }

    // The abbreviation's baseline 8 pixels above the label point, its text
    // starting 3 pixels per character to the left.
    void labelPosition_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::newRow("AND") << 0 << "AND";
        QTest::newRow("CRU") << 29 << "CRU";
        QTest::newRow("OCT, near the pole") << 57 << "OCT";
        QTest::newRow("VUL") << 87 << "VUL";
    }
    void labelPosition()
    {
        QFETCH(int, index);
        // The time is read once and handed to the drawing, so the label and the expected point
        // share it and Record's own result is not needed.
        const struct tm utc = window->State.SimulatedUtc();
        Record([&](QPainter& painter) { window->Map().DrawConstellationLabel(&painter, index, utc); });
        const ConstellationRecord& row = ConstellationTable[index];
        const QPoint p = PixelOf(utc, row.LabelRightAscension, row.LabelDeclination);
        QCOMPARE(int(device.engine.texts.size()), 1);
        QFETCH(QString, text);
        QCOMPARE(device.engine.texts[0].text, text);
        // Three letters at 3 pixels each give the 9. A longer text would need another number here.
        QCOMPARE(device.engine.texts[0].baseline, QPoint(p.x() - 9, p.y() - 8));
    }
};

HALVORIN_TEST_MAIN(TestStarLayer)
#include "test_star_layer.moc"
