// SPDX-License-Identifier: GPL-3.0-or-later
// The three map stages: loading, the base map with its grid and label
// strips, the screen overlay's layers, and the displayed copy with markers
// and the hover label.
#include <algorithm>
#include <ctime>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QTest>

#include "app/mainwindow.h"
#include "map/map_view.h"
#include "tests/form_child.h"
#include "tests/map/map_window_fixture.h"
#include "tests/test_support.h"

namespace {

// qInstallMessageHandler takes a plain function with no room for extra data, so the messages are
// collected in a variable at file level. Tests clear it before they install Capture, or they would
// find lines from an earlier window.
QStringList CapturedLog;
void Capture(QtMsgType, const QMessageLogContext&, const QString& message)
{
    CapturedLog << message;
}

bool NearColor(QRgb p, QColor expected, int tolerance)
{
    return std::abs(qRed(p) - expected.red()) <= tolerance && std::abs(qGreen(p) - expected.green()) <= tolerance
        && std::abs(qBlue(p) - expected.blue()) <= tolerance;
}

// Makes system time + the state's TimeOffset equal utcSeconds (seconds since 1970).
void fixture_SimulateAt(Model& state, qint64 utcSeconds)
{
    state.TimeOffset = static_cast<std::int32_t>(utcSeconds - static_cast<qint64>(std::time(nullptr)));
}

// The name is fixed, so a later strip overwrites an earlier one. The path is returned so that it
// can go straight into a failure message.
QString SaveStrip(const QImage& strip)
{
    const QString path = QDir::temp().filePath("halvorin_latitude_strip.png");
    strip.save(path);
    return path;
}

QString Describe(QRgb p)
{
    return QString("(%1, %2, %3)").arg(qRed(p)).arg(qGreen(p)).arg(qBlue(p));
}

// Pixels in rect (clipped to the image) for which test holds.
template <typename F>
int CountPixels(const QImage& image, QRect rect, F test)
{
    // Callers may pass a rectangle that reaches past the picture, such as the box around an icon
    // in the corner. A rectangle wholly outside becomes empty, the loops do not run and the count
    // is 0. QRect's right and bottom are the last pixels inside, hence the <= below.
    rect = rect.intersected(image.rect());
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            if (test(image.pixel(x, y)))
                ++n;
    return n;
}

// The bounds are loose because smoothed text over black gives darker shades of yellow. The limit
// on blue keeps white and grey out, as their blue is as high as their red.
bool IsYellowish(QRgb p)
{
    return qRed(p) > 100 && qGreen(p) > 100 && qBlue(p) < 60;
}

// A name that is not in the table gives the first entry, the dish, so the returned reference is
// valid in any case.
const mapfixture::IconFile& IconFor(const char* name)
{
    for (const auto& icon : mapfixture::Icons)
        if (std::strcmp(icon.name, name) == 0)
            return icon;
    return mapfixture::Icons[0];
}

bool* OptionFor(OverlayRecord& options, SourceId id)
{
    switch (id) {
    case SourceId::Sun: return &options.Sun;
    case SourceId::Moon: return &options.Moon;
    case SourceId::Mercury: return &options.Mercury;
    case SourceId::Venus: return &options.Venus;
    case SourceId::Mars: return &options.Mars;
    case SourceId::Jupiter: return &options.Jupiter;
    case SourceId::Saturn: return &options.Saturn;
    case SourceId::Uranus: return &options.Uranus;
    case SourceId::Neptune: return &options.Neptune;
    case SourceId::Pluto: return &options.Pluto;
    default: return nullptr;
    }
}

// The file is closed, and with that written out, when the function returns, so the next
// CreateScreenOverlay can read it. Truncate makes each call replace the whole list. A failing
// QVERIFY leaves this helper, not the test that called it.
void WriteFavorites(const char* text)
{
    QDir().mkpath(AppDataDir());
    QFile file(AppDataDir() + "Favorites.txt");
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write(text);
}

}  // namespace

class TestMapComposition : public QObject {
    Q_OBJECT

    QTemporaryDir folder;
    testsupport::WindowWithState window;

    static QLabel* WorldMap(const testsupport::WindowWithState& w)
    {
        return testsupport::FormChild<QLabel>(*w, "WorldMap");
    }
    MapPictures& Pictures() const { return window->Map().Pictures(); }
    QImage Screen() const { return Pictures().ScreenOverlay.toImage(); }
    QImage Displayed() const { return WorldMap(window)->pixmap().toImage(); }

    // Black topography, exact; pictures at the map size.
    void BlackMap()
    {
        mapfixture::SetTopography(window.get(),
                                  mapfixture::Solid(1600, 800, Qt::black).convertToFormat(QImage::Format_RGB32));
        Pictures().ScreenOverlay = QPixmap(1600, 800);
    }

private slots:
    void initTestCase()
    {
        mapfixture::WritePixmaps(folder.path());
        window = mapfixture::MakeWindow(folder.path());
    }
    void init()
    {
        mapfixture::EverythingOff(window->State);
        QFile::remove(AppDataDir() + "Favorites.txt");
        window->Map().Hover().Shown = false;
        BlackMap();
    }

    void loadPixmaps()
    {
        CapturedLog.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Capture);
        auto w = mapfixture::MakeWindow(folder.path());
        Model& state = w->State;
        MapPictures& pictures = w->Map().Pictures();
        qInstallMessageHandler(previous);

        QCOMPARE(pictures.BaseMap.size(), QSize(1600, 800));
        QCOMPARE(pictures.SunShadeOverlay.size(), QSize(1600, 800));
        QCOMPARE(pictures.MoonShadeOverlay.size(), QSize(1600, 800));
        QCOMPARE(pictures.SkyNoiseMap.size(), QSize(1600, 800));
        QCOMPARE(pictures.SkyOverlay.size(), QSize(1600, 800));
        QCOMPARE(pictures.ScreenOverlay.size(), QSize(1600, 800));
        QVERIFY(pictures.ScaledDial.isNull());
        QCOMPARE(pictures.SunIcon.size(), QSize(9, 7));
        QCOMPARE(pictures.PlutoIcon.size(), QSize(4, 4));
        QCOMPARE(pictures.MenuIcon.size(), QSize(16, 16));
        QCOMPARE(pictures.DishIcon.size(), QSize(11, 9));
        QCOMPARE(w->Map().Layout().MapRect, QRect(20, 0, 1600, 800));
        QVERIFY(!WorldMap(w)->pixmap().isNull());
        // Until first built the sky overlay lets the map through.
        QCOMPARE(qAlpha(pictures.SkyOverlay.toImage().pixel(100, 100)), 0);

        const QString size = QString("Screen size is (%1 x %2)").arg(w->width()).arg(w->height());
        QVERIFY2(CapturedLog.contains(size), qPrintable(CapturedLog.join(" | ")));
        for (const char* line : {"WorldMap size is: (1600 x 800)", "WorldMap Geometry (20,0 to 1619,799)",
                                 "Lat labels size is: (20 x 800)", "Lat labels Geometry (0,0 to 19,799)",
                                 "Lng labels size is: (1650 x 20)", "Lng labels Geometry (0,800 to 1649,819)"})
            QVERIFY2(CapturedLog.contains(line), line);
        QVERIFY(CapturedLog.indexOf(size) < CapturedLog.indexOf("WorldMap size is: (1600 x 800)"));
        QVERIFY(CapturedLog.indexOf("WorldMap size is: (1600 x 800)")
                < CapturedLog.indexOf("Lat labels size is: (20 x 800)"));
        // The dial comes with the first globes drawn.
        state.OverlaySettings.StarChart = true;
        w->Map().DrawStarChart1();
        state.OverlaySettings.StarChart = false;
        QCOMPARE(pictures.ScaledDial.size(), QSize(800, 800));
    }

    // Without the topography only the icons are loaded; nothing else breaks.
    void missingTopography()
    {
        QTemporaryDir empty;
        mapfixture::WritePixmaps(empty.path(), false);
        CapturedLog.clear();
        const QtMessageHandler previous = qInstallMessageHandler(Capture);
        auto w = mapfixture::MakeWindow(empty.path());
        Model& state = w->State;
        MapPictures& pictures = w->Map().Pictures();
        QVERIFY(pictures.TopoMap.isNull());
        QVERIFY(pictures.BaseMap.isNull());
        QVERIFY(pictures.SkyNoiseMap.isNull());
        QVERIFY(pictures.ScreenOverlay.isNull());
        QVERIFY(pictures.ScaledDial.isNull());
        QVERIFY(!pictures.SunIcon.isNull());
        QVERIFY(WorldMap(w)->pixmap().isNull());
        mapfixture::PlaceSource(state, SourceId::Sun, 100, 100);
        state.OverlaySettings.Sun = state.OverlaySettings.SunShading = state.OverlaySettings.SkyNoise = true;
        state.HomeValid = true;
        w->Map().CreateShadeOverlay(&pictures.SunShadeOverlay, 0, 0, 10);
        w->Map().CreateSkyOverlay(&pictures.SkyOverlay, &pictures.SkyNoiseMap, 376);
        w->Map().CreateScreenOverlay();
        w->Map().Hover().Shown = true;
        w->Map().DrawMap();
        qInstallMessageHandler(previous);
        QVERIFY(WorldMap(w)->pixmap().isNull());
        QVERIFY2(CapturedLog.filter("Screen size").isEmpty(), qPrintable(CapturedLog.join(" | ")));
        QVERIFY2(CapturedLog.filter("QPainter").isEmpty(), qPrintable(CapturedLog.join(" | ")));
    }

    // 17 lines of latitude and 23 of hours, the middle ones lighter; they stay
    // in place whatever MapOffset is, and only the lines go when turned off.
    void gridLines_data()
    {
        QTest::addColumn<bool>("latitudeLines");
        QTest::addColumn<bool>("longitudeLines");
        QTest::addColumn<int>("offset");
        QTest::newRow("both on") << true << true << 0;
        QTest::newRow("both on, offset 3") << true << true << 3;
        QTest::newRow("latitude only") << true << false << 0;
        QTest::newRow("longitude only") << false << true << 0;
        QTest::newRow("both off") << false << false << 0;
    }
    void gridLines()
    {
        Model& state = window->State;
        QFETCH(bool, latitudeLines);
        QFETCH(bool, longitudeLines);
        QFETCH(int, offset);
        state.OverlaySettings.LatitudeGridlines = latitudeLines;
        state.OverlaySettings.LongitudeGridlines = longitudeLines;
        state.OverlaySettings.MapOffset = offset;
        window->Map().DrawMapOverlay();
        const QImage base = Pictures().BaseMap.toImage();
        const QRgb dark = QColor(Qt::darkGray).rgb(), light = QColor(Qt::lightGray).rgb();

        QList<int> rows, lightRows, columns, lightColumns;
        for (int y = 0; y < 800; ++y) {
            const QRgb p = base.pixel(5, y);
            if (p == dark || p == light)
                rows << y;
            if (p == light)
                lightRows << y;
        }
        for (int x = 0; x < 1600; ++x) {
            const QRgb p = base.pixel(x, 5);
            if (p == dark || p == light)
                columns << x;
            if (p == light)
                lightColumns << x;
        }
        QList<int> expectedRows, expectedColumns;
        if (latitudeLines)
            for (int i = 1; i <= 17; ++i)
                expectedRows << static_cast<int>(i * 800 / 18.0);
        if (longitudeLines)
            for (int i = 1; i <= 23; ++i)
                expectedColumns << static_cast<int>(i * 1600 / 24.0);
        QCOMPARE(rows, expectedRows);
        QCOMPARE(columns, expectedColumns);
        QCOMPARE(lightRows, latitudeLines ? QList<int>{400} : QList<int>{});
        QCOMPARE(lightColumns, longitudeLines ? QList<int>{800} : QList<int>{});
        // Lines stop one pixel short of the edges.
        QCOMPARE(base.pixel(0, 400), qRgb(0, 0, 0));
        QCOMPARE(base.pixel(1599, 400), qRgb(0, 0, 0));
        // The strips are drawn either way.
        QVERIFY(!testsupport::FormChild<QLabel>(*window, "LongitudeFrame")->pixmap().isNull());
        QVERIFY(!testsupport::FormChild<QLabel>(*window, "LatitudeFrameL")->pixmap().isNull());
        QVERIFY(!testsupport::FormChild<QLabel>(*window, "LatitudeFrameR")->pixmap().isNull());
    }

    // The topography is turned by the same number of pixels as the shading.
    void offsetMovesTopographyAndShading()
    {
        Model& state = window->State;
        state.OverlaySettings.MapOffset = 3;
        mapfixture::SetTopography(window.get(), mapfixture::ColumnCoded(1600, 800));
        const QImage base = Pictures().BaseMap.toImage();
        QCOMPARE(mapfixture::ColumnOf(base.pixel(198, 300)), 0);
        QCOMPARE(mapfixture::ColumnOf(base.pixel(0, 300)), 1402);

        QImage shade = mapfixture::Solid(1600, 800, Qt::black).convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 800; ++y)
            shade.setPixel(0, y, qRgb(255, 255, 255));
        Pictures().SunShadeOverlay = QPixmap::fromImage(shade);
        mapfixture::PlaceSource(state, SourceId::Sun, 5, 5);
        state.OverlaySettings.SunShading = true;
        window->Map().CreateScreenOverlay();
        const QImage screen = Screen();
        // The white column, at 0.4 over the topography, lands on column 198.
        const QRgb under = base.pixel(198, 300), over = screen.pixel(198, 300);
        QVERIFY2(qBlue(over) > qBlue(under) + 40, qPrintable(Describe(over)));
        QCOMPARE_NEAR(qBlue(screen.pixel(197, 300)), 0x55 * 0.6, 2.0);  // 8-bit levels
        QCOMPARE_NEAR(qBlue(screen.pixel(199, 300)), 0x55 * 0.6, 2.0);
    }

    // Each strip text at its place: the strip region around it matches the
    // text drawn alone at the expected position in white on black.
    void longitudeStrip_data()
    {
        QTest::addColumn<int>("offset");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("x");
        QTest::newRow("left edge 12h") << 0 << 0 << "12h" << 12;
        QTest::newRow("middle 00h") << 0 << 12 << "00h" << 812;
        QTest::newRow("15 E reads 23h") << 0 << 13 << "23h" << 878;
        QTest::newRow("next to right edge 13h") << 0 << 23 << "13h" << 1545;
        QTest::newRow("right edge 12h") << 0 << 24 << "12h" << 1612;
        QTest::newRow("offset 3 left edge 15h") << 3 << 0 << "15h" << 12;
        QTest::newRow("offset 3 middle 03h") << 3 << 12 << "03h" << 812;
        QTest::newRow("offset 23 left edge 11h") << 23 << 0 << "11h" << 12;
        QTest::newRow("offset 27 as 3") << 27 << 12 << "03h" << 812;
    }
    void longitudeStrip()
    {
        Model& state = window->State;
        QFETCH(int, offset);
        QFETCH(QString, text);
        QFETCH(int, x);
        state.OverlaySettings.MapOffset = offset;
        window->Map().DrawMapOverlay();
        const QImage strip = testsupport::FormChild<QLabel>(*window, "LongitudeFrame")->pixmap().toImage();
        QCOMPARE(strip.size(), QSize(1650, 20));

        QPixmap expected(strip.size());
        expected.fill(Qt::black);
        QPainter painter(&expected);
        painter.setPen(Qt::white);
        painter.drawText(x, 15, text);
        painter.end();
        const QRect region(x - 10, 0, 60, 20);
        const QImage want = expected.toImage().copy(region);
        const QImage got = strip.copy(region);
        QVERIFY(CountPixels(want, want.rect(), [](QRgb p) { return qRed(p) > 128; }) > 0);
        QVERIFY(want.convertToFormat(QImage::Format_RGB32) == got.convertToFormat(QImage::Format_RGB32));
    }

    // Every label whole inside the 20-pixel strip, at its baseline: as many
    // separate glyphs as the text has characters, none cut at the strip's
    // right edge (the default font cut "+80" to "+8").
    void latitudeStrip_data()
    {
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("baseline");
        QTest::newRow("top +90") << 0 << "+90" << 10;
        QTest::newRow("+80") << 1 << "+80" << 48;
        QTest::newRow("+40") << 5 << "+40" << 226;
        QTest::newRow("+10") << 8 << "+10" << 359;
        QTest::newRow("equator") << 9 << "  0" << 404;
        QTest::newRow("-10") << 10 << "-10" << 448;
        QTest::newRow("-80") << 17 << "-80" << 759;
        QTest::newRow("bottom -90") << 18 << "-90" << 797;
    }
    void latitudeStrip()
    {
        QFETCH(QString, text);
        QFETCH(int, baseline);
        window->Map().DrawMapOverlay();
        const QImage left = testsupport::FormChild<QLabel>(*window, "LatitudeFrameL")->pixmap().toImage();
        const QImage right = testsupport::FormChild<QLabel>(*window, "LatitudeFrameR")->pixmap().toImage();
        QCOMPARE(left.size(), QSize(20, 800));
        QVERIFY(left == right);

        // The label's band: from well above the baseline to just below it,
        // clear of the neighbouring labels 44 pixels away.
        const int top = std::max(0, baseline - 16), bottom = std::min(799, baseline + 3);
        auto inked = [&](int x) {
            for (int y = top; y <= bottom; ++y)
                if (qRed(left.pixel(x, y)) > 128)
                    return true;
            return false;
        };
        int glyphs = 0, lastInk = -1, firstInkRow = -1, lastInkRow = -1;
        for (int x = 0; x < left.width(); ++x) {
            if (inked(x)) {
                if (lastInk != x - 1)
                    ++glyphs;
                lastInk = x;
            }
        }
        for (int y = top; y <= bottom; ++y)
            for (int x = 0; x < left.width(); ++x)
                if (qRed(left.pixel(x, y)) > 128) {
                    if (firstInkRow < 0)
                        firstInkRow = y;
                    lastInkRow = y;
                }
        const int characters = text.trimmed().size();
        QVERIFY2(glyphs == characters,
                 qPrintable(QString("\"%1\": expected %2 glyphs, got %3 (saved %4)")
                                .arg(text)
                                .arg(characters)
                                .arg(glyphs)
                                .arg(SaveStrip(left))));
        QVERIFY2(lastInk < left.width() - 1,
                 qPrintable(QString("\"%1\" reaches the strip's edge (column %2)").arg(text).arg(lastInk)));
        // Digits stand on the baseline and are at least 6 pixels tall.
        QVERIFY2(lastInkRow >= baseline - 2 && lastInkRow <= baseline + 1,
                 qPrintable(QString("ink ends at row %1, baseline %2").arg(lastInkRow).arg(baseline)));
        QVERIFY2(lastInkRow - firstInkRow >= 5,
                 qPrintable(QString("ink %1 rows tall").arg(lastInkRow - firstInkRow + 1)));
    }

    // Sky noise at 0.4 first, then the Sun and the Moon shading at 0.4 each,
    // each shading only when its option is on and its body computed.
    void layerOrder_data()
    {
        QTest::addColumn<bool>("sky");
        QTest::addColumn<bool>("sunOption");
        QTest::addColumn<bool>("sunComputed");
        QTest::addColumn<bool>("moonOption");
        QTest::addColumn<bool>("moonComputed");
        QTest::addColumn<QColor>("expected");
        QTest::newRow("map alone") << false << false << true << false << true << QColor(0, 0, 0);
        QTest::newRow("sky at 0.4") << true << false << false << false << false << QColor(102, 0, 0);
        QTest::newRow("white Sun shading at 0.4") << false << true << true << false << false << QColor(102, 102, 102);
        QTest::newRow("Sun over the sky") << true << true << true << false << false << QColor(163, 102, 102);
        QTest::newRow("black Moon over the Sun") << false << true << true << true << true << QColor(61, 61, 61);
        QTest::newRow("Moon not computed") << false << true << true << true << false << QColor(102, 102, 102);
        QTest::newRow("Sun option off") << false << false << true << false << false << QColor(0, 0, 0);
        QTest::newRow("Sun not computed") << false << true << false << false << false << QColor(0, 0, 0);
    }
    void layerOrder()
    {
        Model& state = window->State;
        QFETCH(bool, sky);
        QFETCH(bool, sunOption);
        QFETCH(bool, sunComputed);
        QFETCH(bool, moonOption);
        QFETCH(bool, moonComputed);
        QFETCH(QColor, expected);
        Pictures().SkyOverlay.fill(Qt::red);
        Pictures().SunShadeOverlay.fill(Qt::white);
        Pictures().MoonShadeOverlay.fill(Qt::black);
        state.OverlaySettings.SkyNoise = sky;
        state.OverlaySettings.SunShading = sunOption;
        state.OverlaySettings.MoonShading = moonOption;
        state.HomeSources[SourceId::Sun].Computed = sunComputed;
        state.HomeSources[SourceId::Moon].Computed = moonComputed;
        window->Map().CreateScreenOverlay();
        const QRgb p = Screen().pixel(200, 600);
        QVERIFY2(NearColor(p, expected, 2), qPrintable(Describe(p)));  // 8-bit levels
    }

    // With no home station nothing is computed: no marks, no shading, no
    // icons; the sky overlay, never built, is transparent.
    void nothingWithoutHome()
    {
        // A settings file with an empty locator: no home station.
        QDir().mkpath(AppDataDir());
        const QString settings = SettingsFilePath();
        {
            QFile file(settings);
            QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
            file.write("[HOME_DATA]\nGrid=\n");
        }
        auto w = mapfixture::MakeWindow(folder.path());
        Model& state = w->State;
        MapPictures& pictures = w->Map().Pictures();
        QFile::remove(settings);
        QVERIFY(!state.HomeValid);
        for (SourceId id : SourceIds())
            QVERIFY(!state.HomeSources[id].Computed);
        std::memset(&state.OverlaySettings, 0, sizeof state.OverlaySettings);
        state.OverlaySettings.SkyNoise = state.OverlaySettings.SunShading = state.OverlaySettings.MoonShading = true;
        state.OverlaySettings.Sun = state.OverlaySettings.Moon = state.OverlaySettings.Jupiter = true;
        w->Map().CreateScreenOverlay();
        const QImage screen = pictures.ScreenOverlay.toImage().convertToFormat(QImage::Format_RGB32);
        const QImage base = pictures.BaseMap.toImage().convertToFormat(QImage::Format_RGB32);
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1600; ++x)
                if (screen.pixel(x, y) != base.pixel(x, y))
                    QFAIL(qPrintable(QString("(%1, %2): %3 over %4")
                                         .arg(x)
                                         .arg(y)
                                         .arg(Describe(screen.pixel(x, y)), Describe(base.pixel(x, y)))));
    }

    // Radio sources as yellow dots 6 pixels right of their point (Taurus A's
    // on it) with the name above, only while the sky noise is on.
    void radioMarks_data()
    {
        QTest::addColumn<SourceId>("id");
        QTest::addColumn<QString>("label");
        QTest::addColumn<int>("dotShift");
        QTest::addColumn<bool>("sky");
        QTest::newRow("Sagittarius") << SourceId::SagittariusA << "Sagittarius" << 6 << true;
        QTest::newRow("Taurus on its point") << SourceId::TaurusA << "Taurus" << 0 << true;
        QTest::newRow("M17") << SourceId::M17 << "M17" << 6 << true;
        QTest::newRow("Pictor") << SourceId::Pictor << "Pictor" << 6 << true;
        QTest::newRow("sky noise off") << SourceId::CygnusA << "Cygnus" << 6 << false;
    }
    void radioMarks()
    {
        Model& state = window->State;
        QFETCH(SourceId, id);
        QFETCH(QString, label);
        QFETCH(int, dotShift);
        QFETCH(bool, sky);
        state.OverlaySettings.SkyNoise = sky;
        Pictures().SkyOverlay.fill(Qt::transparent);
        mapfixture::PlaceSource(state, id, 700, 300);
        window->Map().CreateScreenOverlay();
        const QImage screen = Screen();
        const QRgb yellow = qRgb(255, 255, 0);
        if (!sky) {
            QCOMPARE(CountPixels(screen, QRect(650, 250, 100, 100), IsYellowish), 0);
            return;
        }
        QCOMPARE(screen.pixel(700 + dotShift, 300), yellow);
        QVERIFY(screen.pixel(700 + 6 - dotShift, 300) != yellow);
        // The label: above the dot, 3 pixels left per character from the moved point.
        const int n = label.size();
        QVERIFY(CountPixels(screen, QRect(706 - 3 * n, 280, 6 * n + 8, 12), IsYellowish) > 0);
        QCOMPARE(CountPixels(screen, QRect(650, 303, 100, 40), IsYellowish), 0);
    }

    // The catalogue objects go on the map at half opacity: over black they
    // give about half the light the same dots give at full opacity (a pixel
    // that a dot's outline and fill both cover gets more than half).
    void starsAtHalfOpacity()
    {
        Model& state = window->State;
        state.OverlaySettings.Stars = true;
        state.OverlaySettings.StarsMagnitude = 6;
        fixture_SimulateAt(state, 1741921220);
        window->Map().CreateScreenOverlay();
        const QImage screen = Screen();
        QPixmap full(1600, 800);
        full.fill(Qt::black);
        {
            QPainter painter(&full);
            for (int c = 0; c < 88; ++c)
                window->Map().DrawMapStars(&painter, c);
        }
        const QImage opaque = full.toImage();
        double shown = 0, alone = 0;
        int dots = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1600; ++x) {
                const QRgb a = screen.pixel(x, y), b = opaque.pixel(x, y);
                shown += qRed(a) + qGreen(a) + qBlue(a);
                alone += qRed(b) + qGreen(b) + qBlue(b);
                dots += qGreen(b) > 20 ? 1 : 0;
            }
        QVERIFY2(dots > 1000, qPrintable(QString("%1 star pixels, expected over 1000").arg(dots)));
        const double ratio = shown / alone;
        QVERIFY2(ratio > 0.45 && ratio < 0.85,
                 qPrintable(QString("the stars give %1 of their full-opacity light, expected 0.5 to 0.8").arg(ratio)));
    }

    // The sky turns over the map with the displayed time: six hours later
    // every object stands 90.25 degrees (one sidereal quarter day, 401 of
    // 1600 pixels) further west.
    void starsFollowTheDisplayedTime()
    {
        Model& state = window->State;
        state.OverlaySettings.Stars = true;
        state.OverlaySettings.StarsMagnitude = 6;
        fixture_SimulateAt(state, 1741921220);
        window->Map().CreateScreenOverlay();
        const QImage early = Screen();
        state.TimeOffset += 6 * 3600;
        window->Map().CreateScreenOverlay();
        const QImage late = Screen();
        auto ink = [](const QImage& image, int x, int y) {
            x = ((x % 1600) + 1600) % 1600;
            for (int dy = -1; dy <= 1; ++dy)
                for (int dx = -1; dx <= 1; ++dx) {
                    const int xx = (x + dx + 1600) % 1600, yy = y + dy;
                    if (yy >= 0 && yy < 800 && qGreen(image.pixel(xx, yy)) > 20)
                        return true;
                }
            return false;
        };
        int dots = 0, movedMatch = 0, stillMatch = 0;
        for (int y = 40; y < 760; ++y)
            for (int x = 0; x < 1600; ++x)
                if (qGreen(early.pixel(x, y)) > 20) {
                    ++dots;
                    movedMatch += ink(late, x - 401, y) ? 1 : 0;
                    stillMatch += ink(late, x, y) ? 1 : 0;
                }
        QVERIFY(dots > 1000);
        QVERIFY2(movedMatch > dots * 9 / 10,
                 qPrintable(QString("%1 of %2 star pixels found 401 pixels west").arg(movedMatch).arg(dots)));
        QVERIFY2(stillMatch < dots / 2,
                 qPrintable(QString("%1 of %2 star pixels did not move").arg(stillMatch).arg(dots)));
    }

    // Constellation outlines and their labels, black at full opacity: every
    // pixel either routine inks alone is dark on the screen overlay too.
    void constellationLinesAndLabels_data()
    {
        QTest::addColumn<bool>("labels");
        QTest::newRow("outlines") << false;
        QTest::newRow("labels") << true;
    }
    void constellationLinesAndLabels()
    {
        Model& state = window->State;
        QFETCH(bool, labels);
        const QImage white = mapfixture::Solid(1600, 800, Qt::white).convertToFormat(QImage::Format_RGB32);
        mapfixture::SetTopography(window.get(), white);
        Pictures().ScreenOverlay = QPixmap(1600, 800);
        state.OverlaySettings.Constellations = true;
        fixture_SimulateAt(state, 1741921220);
        window->Map().CreateScreenOverlay();
        const QImage screen = Screen();

        QPixmap alone = QPixmap::fromImage(white);
        {
            QPainter painter(&alone);
            painter.setPen(Qt::black);
            const struct tm utc = state.SimulatedUtc();
            for (int c = 0; c < 88; ++c) {
                if (labels)
                    window->Map().DrawConstellationLabel(&painter, c, utc);
                else
                    window->Map().DrawMapConstellation(&painter, c);
            }
        }
        const QImage want = alone.toImage();
        int inked = 0, missing = 0;
        for (int y = 0; y < 800; ++y)
            for (int x = 0; x < 1600; ++x)
                if (qRed(want.pixel(x, y)) < 64) {
                    ++inked;
                    if (qRed(screen.pixel(x, y)) >= 64)
                        ++missing;
                }
        QVERIFY2(inked > (labels ? 1000 : 5000), qPrintable(QString("%1 pixels inked").arg(inked)));
        QVERIFY2(missing == 0,
                 qPrintable(QString("%1 of %2 %3 pixels missing from the map")
                                .arg(missing)
                                .arg(inked)
                                .arg(labels ? "label" : "outline")));
    }

    // Icons centred on their sub-point at their own size (halves truncated),
    // below the horizon too; only with their option on.
    void iconPlacement_data()
    {
        QTest::addColumn<SourceId>("id");
        QTest::addColumn<QString>("file");
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("offset");
        QTest::addColumn<bool>("option");
        QTest::newRow("Sun 9x7") << SourceId::Sun << "sun-icon.png" << QPoint(500, 300) << 0 << true;
        QTest::newRow("Moon 8x6") << SourceId::Moon << "moon-icon.png" << QPoint(500, 300) << 0 << true;
        QTest::newRow("Saturn 12x8") << SourceId::Saturn << "saturn-icon.png" << QPoint(40, 700) << 0 << true;
        QTest::newRow("Neptune, offset 3") << SourceId::Neptune << "neptune-icon.png" << QPoint(1000, 100) << 3 << true;
        QTest::newRow("Pluto clipped at the corner")
            << SourceId::Pluto << "pluto-icon.png" << QPoint(0, 0) << 0 << true;
        QTest::newRow("Mercury option off")
            << SourceId::Mercury << "mercury-icon.png" << QPoint(300, 300) << 0 << false;
    }
    void iconPlacement()
    {
        Model& state = window->State;
        QFETCH(SourceId, id);
        QFETCH(QString, file);
        QFETCH(QPoint, point);
        QFETCH(int, offset);
        QFETCH(bool, option);
        const auto& icon = IconFor(qPrintable(file));
        state.OverlaySettings.MapOffset = offset;
        BlackMap();
        *OptionFor(state.OverlaySettings, id) = option;
        mapfixture::PlaceSource(state, id, point.x(), point.y());
        state.HomeSources[id].Elevation = -40;  // below the horizon: still shown
        state.HomeSources[id].AboveHorizon = 0;
        window->Map().CreateScreenOverlay();
        const QImage screen = Screen();
        const QPoint p(point.x() + offset * 66, point.y());
        const QRect box(p.x() - icon.w / 2, p.y() - icon.h / 2, icon.w, icon.h);
        const int inside = CountPixels(screen, box, [&](QRgb c) { return c == icon.color; });
        QCOMPARE(inside, option ? box.intersected(screen.rect()).width() * box.intersected(screen.rect()).height() : 0);
        QCOMPARE(CountPixels(screen, box.adjusted(-3, -3, 3, 3), [&](QRgb c) { return c == icon.color; }), inside);
    }

    void laterIconsOnTop()
    {
        Model& state = window->State;
        state.OverlaySettings.Sun = state.OverlaySettings.Moon = state.OverlaySettings.Pluto = true;
        mapfixture::PlaceSource(state, SourceId::Sun, 500, 300);
        mapfixture::PlaceSource(state, SourceId::Moon, 500, 300);
        mapfixture::PlaceSource(state, SourceId::Pluto, 500, 300);
        window->Map().CreateScreenOverlay();
        const QImage screen = Screen();
        QCOMPARE(screen.pixel(500, 300), IconFor("pluto-icon.png").color);
        QCOMPARE(screen.pixel(497, 298), IconFor("moon-icon.png").color);
        QCOMPARE(screen.pixel(504, 303), IconFor("sun-icon.png").color);
    }

    // Dishes on the displayed copy only: ScreenOverlay keeps no marker.
    void dishMarkers()
    {
        Model& state = window->State;
        window->Map().CreateScreenOverlay();
        state.HomeValid = true;
        state.HomeData.Latitude = 90.0 - 200.5 * 0.225;
        state.HomeData.Longitude = -180.0 + 300.5 * 0.225;
        state.DxValid = true;
        state.DxData.Latitude = 90.0 - 600.5 * 0.225;
        state.DxData.Longitude = -180.0 + 1400.5 * 0.225;
        window->Map().DrawMap();
        const QImage shown = Displayed();
        const QRgb dish = IconFor("dish-icon.png").color;
        QCOMPARE(CountPixels(shown, QRect(295, 196, 11, 9), [&](QRgb c) { return c == dish; }), 99);
        QCOMPARE(CountPixels(shown, QRect(1395, 596, 11, 9), [&](QRgb c) { return c == dish; }), 99);
        QCOMPARE(CountPixels(shown, QRect(290, 190, 22, 20), [&](QRgb c) { return c == dish; }), 99);
        QCOMPARE(Screen().pixel(300, 200), qRgb(0, 0, 0));

        state.DxValid = false;
        window->Map().DrawMap();
        QCOMPARE(Displayed().pixel(1400, 600), qRgb(0, 0, 0));
    }

    // A yellow dot 6 pixels right of the locator's centre with the call sign
    // above it; a locator that does not convert is skipped.
    void favourites()
    {
        Model& state = window->State;
        state.OverlaySettings.FavoriteStations = true;
        WriteFavorites("/ call,grid,,,,,location\nQ1AAA,FN42kl,,,,,Boston\n");
        window->Map().CreateScreenOverlay();
        const QImage one = Screen();
        // FN42kl is 42.4792 N, 71.125 W: pixel (483, 211), the dot at 489.
        QCOMPARE(one.pixel(489, 211), qRgb(255, 255, 0));
        QVERIFY(one.pixel(483, 211) != qRgb(255, 255, 0));
        QVERIFY(CountPixels(one, QRect(489 - 15, 195, 30 + 8, 10), IsYellowish) > 0);

        WriteFavorites("XX,XX,,,,,nowhere\nQ1AAA,FN42kl,,,,,Boston\n");
        window->Map().CreateScreenOverlay();
        QVERIFY(Screen() == one);

        state.OverlaySettings.FavoriteStations = false;
        window->Map().CreateScreenOverlay();
        QCOMPARE(CountPixels(Screen(), Screen().rect(), IsYellowish), 0);

        state.OverlaySettings.FavoriteStations = true;
        QFile::remove(AppDataDir() + "Favorites.txt");
        window->Map().CreateScreenOverlay();
        QCOMPARE(CountPixels(Screen(), Screen().rect(), IsYellowish), 0);
    }

    // The first line cyan; the second, the Moon seen from the hovered point,
    // grey when it is below the horizon there.
    void hoverLabel_data()
    {
        QTest::addColumn<bool>("moonUp");
        QTest::newRow("Moon overhead") << true;
        QTest::newRow("Moon below the horizon") << false;
    }
    void hoverLabel()
    {
        Model& state = window->State;
        QFETCH(bool, moonUp);
        const struct tm utc = state.SimulatedUtc();
        SourceEntry moon{};
        ComputeSource(SourceId::Moon, CalcPosition, &utc, 0.0, 0.0, 144.0, &moon);
        double latitude = moon.SubLatitude, longitude = moon.SubLongitude;
        if (!moonUp) {
            latitude = -latitude;
            longitude = longitude > 0 ? longitude - 180 : longitude + 180;
        }
        // The home station on the other side of the Earth, where the Moon is
        // the other way up: the label must use the hovered point.
        state.HomeValid = true;
        state.HomeData.Latitude = -latitude;
        state.HomeData.Longitude = longitude > 0 ? longitude - 180 : longitude + 180;
        window->Map().CreateScreenOverlay();
        window->Map().Hover().Shown = true;
        window->Map().Hover().Rect = QRect(300, 300, 125, 35);
        window->Map().Hover().Latitude = latitude;
        window->Map().Hover().Longitude = longitude;
        std::strcpy(window->Map().Hover().Grid, "JJ00aa");
        window->Map().DrawMap();
        const QImage shown = Displayed();
        const QRgb cyan = QColor(Qt::cyan).rgb(), gray = QColor(Qt::gray).rgb();
        // Text is antialiased onto the black box: cyan glyphs give (0, k, k),
        // grey ones about (k, k, k), at any level k.
        auto isCyan = [&](QRgb c) { return qRed(c) < 60 && qGreen(c) > 100 && std::abs(qGreen(c) - qBlue(c)) < 30; };
        auto isGray = [&](QRgb c) {
            return std::abs(qRed(c) - qGreen(c)) <= 8 && std::abs(qGreen(c) - qBlue(c)) <= 8 && qRed(c) > 60;
        };
        Q_UNUSED(cyan);
        Q_UNUSED(gray);
        const QRect first(300, 302, 125, 15), second(300, 318, 125, 15);
        QVERIFY(CountPixels(shown, first, isCyan) > 20);
        QCOMPARE(CountPixels(shown, first, isGray), 0);
        if (moonUp) {
            QVERIFY(CountPixels(shown, second, isCyan) > 20);
            QCOMPARE(CountPixels(shown, second, isGray), 0);
        } else {
            QVERIFY(CountPixels(shown, second, isGray) > 20);
            QCOMPARE(CountPixels(shown, second, isCyan), 0);
        }
        // The box is black and the label is gone with the next plain redraw.
        QCOMPARE(shown.pixel(300, 300), qRgb(0, 0, 0));
        window->Map().Hover().Shown = false;
        window->Map().DrawMap();
        QCOMPARE(CountPixels(Displayed(), QRect(300, 300, 125, 35), isCyan), 0);
    }
};

// As in other test sources with a Q_OBJECT class of their own, the generated .moc file has to
// follow the class definition.
HALVORIN_TEST_MAIN(TestMapComposition)
#include "test_map_composition.moc"
