// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/horizon_mask.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstring>
#include <limits>
#include <locale>
#include <sstream>

namespace {

// Reads horizon profiles from text, writes them back, and answers questions about the elevation at
// an azimuth. Both parsers cut their text with Split, convert it with ReadNumber and collect
// points through AddPoint; Finish then sorts them, drops repeats and hands over the result. The
// lookups rely on that order and on distinct azimuths, and do not check them again. The key
// functions stand apart and turn a grid or call sign into a settings key. No state is kept between
// calls.
constexpr double FullCircleDeg = 360.0;
constexpr size_t GridKeyChars = 6;
constexpr size_t CallMaxChars = 12;

// strtod follows the C locale's decimal point, which the GUI may have set.
bool ReadNumber(const std::string& token, double* value)
{
    if (token.empty() || token.size() > 32)
        return false;
    // Lets only digits, point and signs through, which rules out words such as "inf" and "nan" and
    // also exponents: "1e3" is refused.
    for (char c : token)
        if (!(std::isdigit(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '+'))
            return false;
    std::istringstream in(token);
    in.imbue(std::locale::classic());
    double v = 0;
    in >> v;
    // Requiring the end of the token catches leftovers: "1.2.3" reads as 1.2 and leaves ".3"
    // behind, so it is refused.
    if (in.fail() || !in.eof() || !std::isfinite(v))
        return false;
    *value = v;
    return true;
}

std::string Where(const char* kind, size_t n)
{
    return std::string(kind) + ' ' + std::to_string(n);
}

// Checks one pair and adds it; false with *error set.
bool AddPoint(double azimuth, double elevation, const std::string& where, std::vector<MaskPoint>* points,
              std::string* error)
{
    if (azimuth < 0.0 || azimuth > FullCircleDeg) {
        *error = where + ": azimuth " + std::to_string(azimuth) + " lies outside 0-360 degrees.";
        return false;
    }
    if (elevation < MaskMinElevationDeg || elevation > MaskMaxElevationDeg) {
        *error = where + ": elevation " + std::to_string(elevation) + " lies outside -2 to 60 degrees.";
        return false;
    }
    // Counted before Finish drops repeats, so a repeated point takes up a place too. 3600 points
    // fit; the next one is refused.
    if (points->size() >= static_cast<size_t>(MaskMaxPoints)) {
        *error = "More than " + std::to_string(MaskMaxPoints) + " points.";
        return false;
    }
    // North is stored as 0 only. Points at 0 and 360 thus meet in Finish, where they merge if
    // their elevations agree and are refused if not.
    points->push_back({azimuth >= FullCircleDeg ? 0.0 : azimuth, elevation});
    return true;
}

bool Finish(std::vector<MaskPoint> points, HorizonMask* mask, std::string* error)
{
    // Sorting brings equal azimuths side by side, so the loop below need only compare each point
    // with the last one kept.
    std::stable_sort(points.begin(), points.end(),
                     [](const MaskPoint& a, const MaskPoint& b) { return a.Azimuth < b.Azimuth; });
    std::vector<MaskPoint> unique;
    for (const MaskPoint& p : points) {
        if (!unique.empty() && unique.back().Azimuth == p.Azimuth) {
            if (unique.back().Elevation != p.Elevation) {
                *error = "Azimuth " + std::to_string(p.Azimuth) + " is given twice with two elevations.";
                return false;
            }
            continue;
        }
        unique.push_back(p);
    }
    // Counted after the repeats are gone: "0:5 360:5" leaves a single point and is refused.
    if (unique.size() < static_cast<size_t>(MaskMinPoints)) {
        *error = "A profile needs at least two points at different azimuths.";
        return false;
    }
    // The only place where the parsers write to the caller's mask, after the last check.
    mask->Points = std::move(unique);
    return true;
}

// Runs of separators yield no empty fields, so "10, 5" gives "10" and "5". strchr also matches the
// terminating zero, so a zero byte in the text separates as well.
std::vector<std::string> Split(const std::string& text, const char* separators)
{
    std::vector<std::string> out;
    std::string current;
    for (char c : text) {
        if (std::strchr(separators, c)) {
            if (!current.empty())
                out.push_back(current);
            current.clear();
        } else {
            current += c;
        }
    }
    if (!current.empty())
        out.push_back(current);
    return out;
}

bool HasDigit(const std::string& s)
{
    return std::any_of(s.begin(), s.end(), [](char c) { return std::isdigit(static_cast<unsigned char>(c)); });
}

std::string Upper(const std::string& s)
{
    std::string out;
    for (char c : s)
        out += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return out;
}

// Expects text already passed through Upper. The ranges are spelled out because isalnum depends on
// the locale and could admit accented letters.
bool KeyCharacters(const std::string& s)
{
    return !s.empty() && std::all_of(s.begin(), s.end(), [](char c) {
        return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '/';
    });
}

}  // namespace

// Interpolates between the two neighbouring points. With 90:5 and 270:15, azimuth 0 lies on the
// segment across north: a1 = 270, a2 = 90 + 360 = 450, x = 0 + 360 = 360, f = 90 / 180 = 0.5, and
// the result is 10.
double HorizonMask::At(double azimuth) const
{
    if (Points.empty() || !std::isfinite(azimuth))
        return -std::numeric_limits<double>::infinity();
    // fmod keeps the sign, so -90 stays -90 and becomes 270 only by the addition below.
    double a = std::fmod(azimuth, FullCircleDeg);
    if (a < 0)
        a += FullCircleDeg;
    // Finds the first point beyond a. An azimuth exactly on a point therefore has that point as
    // p1, f is 0, and its own elevation is returned.
    const auto after =
        std::upper_bound(Points.begin(), Points.end(), a, [](double v, const MaskPoint& p) { return v < p.Azimuth; });
    // The segment across north joins the last point to the first.
    const MaskPoint& p1 = after == Points.begin() ? Points.back() : *(after - 1);
    const MaskPoint& p2 = after == Points.end() ? Points.front() : *after;
    double a1 = p1.Azimuth, a2 = p2.Azimuth;
    // The equal case arises with a single point; its span becomes 360 and not 0, which avoids a
    // division by zero below.
    if (a2 <= a1)
        a2 += FullCircleDeg;
    double x = a;
    if (x < a1)
        x += FullCircleDeg;
    const double f = (x - a1) / (a2 - a1);
    return p1.Elevation + f * (p2.Elevation - p1.Elevation);
}

double HorizonMask::Lowest() const
{
    double v = std::numeric_limits<double>::infinity();
    for (const MaskPoint& p : Points)
        v = std::min(v, p.Elevation);
    // Without this test an empty profile would give +infinity, unlike At and Highest, which give
    // -infinity.
    return Points.empty() ? -std::numeric_limits<double>::infinity() : v;
}

double HorizonMask::Highest() const
{
    double v = -std::numeric_limits<double>::infinity();
    for (const MaskPoint& p : Points)
        v = std::max(v, p.Elevation);
    return v;
}

// The modulo pairs the last point with the first, so the segment across north counts too. For 10:4
// and 350:0 the spans are 340 and -340 + 360 = 20, and the result is 4 / 20 = 0.2. It is 0 for
// fewer than two points.
double HorizonMask::SteepestSlope() const
{
    double slope = 0;
    for (size_t i = 0; i < Points.size(); ++i) {
        const MaskPoint& p1 = Points[i];
        const MaskPoint& p2 = Points[(i + 1) % Points.size()];
        double span = p2.Azimuth - p1.Azimuth;
        if (span <= 0)
            span += FullCircleDeg;
        slope = std::max(slope, std::fabs(p2.Elevation - p1.Elevation) / span);
    }
    return slope;
}

std::string MaskText(const HorizonMask& mask)
{
    std::string out;
    auto number = [](double v) {
        std::ostringstream s;
        // A global locale with a decimal comma would otherwise write numbers that ReadNumber
        // refuses.
        s.imbue(std::locale::classic());
        // Enough digits to read back the same point: two points rounded
        // onto one azimuth would make the stored profile unreadable.
        s.precision(10);
        s << v;
        return s.str();
    };
    for (const MaskPoint& p : mask.Points) {
        if (!out.empty())
            out += ' ';
        out += number(p.Azimuth) + ':' + number(p.Elevation);
    }
    return out;
}

bool ParseMaskText(const std::string& text, HorizonMask* mask, std::string* error)
{
    std::vector<MaskPoint> points;
    size_t n = 0;
    for (const std::string& pair : Split(text, " \t\r\n")) {
        ++n;
        const std::vector<std::string> parts = Split(pair, ":");
        double az = 0, el = 0;
        // Split drops empty fields, so ":90:5" also yields two parts; the tests of the first and
        // last character catch that.
        if (parts.size() != 2 || pair.front() == ':' || pair.back() == ':' || !ReadNumber(parts[0], &az)
            || !ReadNumber(parts[1], &el)) {
            *error = Where("Pair", n) + " \"" + pair.substr(0, 40) + "\" is not azimuth:elevation.";
            return false;
        }
        if (!AddPoint(az, el, Where("Pair", n), &points, error))
            return false;
    }
    return Finish(std::move(points), mask, error);
}

bool ParseMaskFile(const std::string& text, HorizonMask* mask, std::string* error)
{
    std::vector<MaskPoint> points;
    size_t lineNumber = 0;
    bool dataSeen = false;
    std::istringstream in(text);
    std::string line;
    while (std::getline(in, line)) {
        // Blank and comment lines are counted too, so the number in a message matches what an
        // editor shows.
        ++lineNumber;
        const size_t first = line.find_first_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        const char lead = line[first];
        if (lead == '#' || lead == '/' || lead == ';' || lead == '!')
            continue;
        // A header row such as "azimuth,elevation" before the numbers.
        if (!dataSeen && !HasDigit(line))
            continue;
        const std::vector<std::string> fields = Split(line, ", \t\r;:");
        std::vector<double> numbers;
        for (const std::string& f : fields) {
            double v = 0;
            // Each field must be a number, even in columns that are not used: "10,5,1200" passes,
            // "10,5,tree" does not. A header containing a digit, such as "az1,el1", is refused
            // here as well.
            if (!ReadNumber(f, &v)) {
                *error = Where("Line", lineNumber) + ": \"" + f.substr(0, 40) + "\" is not a number.";
                return false;
            }
            numbers.push_back(v);
        }
        if (numbers.size() < 2) {
            *error = Where("Line", lineNumber) + " holds no azimuth and elevation pair.";
            return false;
        }
        // From here on a line without digits is no longer taken for a header but reported as an
        // error.
        dataSeen = true;
        // Further columns (distance and the like) are not part of the profile.
        if (!AddPoint(numbers[0], numbers[1], Where("Line", lineNumber), &points, error))
            return false;
    }
    return Finish(std::move(points), mask, error);
}

std::string GridMaskKey(const std::string& grid)
{
    const std::string g = Upper(grid);
    // The length test comes first because the checks below index the characters directly.
    if (g.size() != 4 && g.size() != 6 && g.size() != 8)
        return {};
    // A locator: field letters A-R, square digits, subsquare letters A-X.
    auto in = [](char c, char lo, char hi) { return c >= lo && c <= hi; };
    if (!in(g[0], 'A', 'R') || !in(g[1], 'A', 'R') || !in(g[2], '0', '9') || !in(g[3], '0', '9'))
        return {};
    if (g.size() >= 6 && (!in(g[4], 'A', 'X') || !in(g[5], 'A', 'X')))
        return {};
    if (g.size() == 8 && (!in(g[6], '0', '9') || !in(g[7], '0', '9')))
        return {};
    // Drops the last pair of an eight-character locator: "JO65MM12" is stored under "Grid_JO65MM".
    return "Grid_" + g.substr(0, std::min(g.size(), GridKeyChars));
}

// Empty text is refused by KeyCharacters, and so are blanks around the call sign; callers trim
// them first.
std::string CallMaskKey(const std::string& call)
{
    const std::string c = Upper(call);
    if (c.size() > CallMaxChars || !KeyCharacters(c))
        return {};
    return "Call_" + c;
}
