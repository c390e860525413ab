// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/position_block.h"

#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <QByteArray>
#include <QComboBox>
#include <QObject>
#include <QPushButton>

#include "astro/locator.h"

namespace {

// A value button's text is read and kept only up to this many characters.
constexpr int ButtonTextChars = 10;

// Whole part toward zero as an int; a coordinate far outside any valid range
// (or not a number) must not make the conversion undefined.
int WholeToward0(double v)
{
    // NaN is the one value unequal to itself. Both range tests below are false for it, so without
    // this line it would reach the cast.
    if (!(v == v))
        return 0;
    const double t = std::trunc(v);
    if (t >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (t <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(t);
}

int AbsInt(int v)
{
    // -INT_MIN does not fit in an int, so that one value maps to INT_MAX.
    return v == INT_MIN ? INT_MAX : (v < 0 ? -v : v);
}

// C atoi on at most the first ButtonTextChars characters, saturated to int.
int LeadingInt(const char* text)
{
    char buffer[ButtonTextChars + 1];
    std::snprintf(buffer, sizeof buffer, "%s", text);
    const long v = std::strtol(buffer, nullptr, 10);
    // Ten digits can exceed an int: "9999999999" becomes INT_MAX here where long has 64 bits;
    // where it has 32, strtol has already stopped at the limit.
    if (v > INT_MAX)
        return INT_MAX;
    if (v < INT_MIN)
        return INT_MIN;
    return static_cast<int>(v);
}

// C atof on at most the first ButtonTextChars characters.
double LeadingDouble(const char* text)
{
    char buffer[ButtonTextChars + 1];
    std::snprintf(buffer, sizeof buffer, "%s", text);
    return std::strtod(buffer, nullptr);
}

QByteArray ButtonBytes(const QPushButton* button)
{
    return button->text().toLatin1().left(ButtonTextChars);
}

}  // namespace

PositionBlock::PositionBlock(const CoordinateWidgets& latitudeWidgets, const CoordinateWidgets& longitudeWidgets,
                             double* latitude, double* longitude)
    : LatitudeWidgets(latitudeWidgets),
      LongitudeWidgets(longitudeWidgets),
      Latitude(latitude),
      Longitude(longitude)
{ }

// Works on signed parts and drops the sign only when printing. For -33.8625, d is -33, mf is
// -51.75, m is -51 and s is 45, giving "33", "51", "45.00000" and index 1. The sign survives only
// in the index, which is how -0.5 differs from 0.5: both read "0" and "30".
void PositionBlock::FormatCoordinate(double value, char* degrees, char* minutes, char* seconds, int* hemisphere)
{
    const int d = WholeToward0(value) % 360;
    const double mf = (value - d) * 60.0;
    const int m = WholeToward0(mf);
    const double s = std::fabs((mf - m) * 60.0);
    std::snprintf(degrees, TextBytes, "%d", AbsInt(d));
    std::snprintf(minutes, TextBytes, "%d", AbsInt(m));
    // Rounding can show "60.00000" for 59.999996 seconds. Nothing is carried into the minutes, and
    // ParseCoordinate() still gets the right sum from it.
    std::snprintf(seconds, TextBytes, "%7.5f", s);
    *hemisphere = value < 0 ? 1 : 0;
}

double PositionBlock::ParseCoordinate(const char* degrees, const char* minutes, const char* seconds, int hemisphere)
{
    const int deg = LeadingInt(degrees);
    const int min = LeadingInt(minutes);
    const double sec = LeadingDouble(seconds);
    double value = deg + min / 60.0 + sec / 3600.0;
    // Any index but 0 negates, including the -1 a combo box reports when nothing is selected.
    // "33", "51", "45.00000" with index 1 gives 33 + 0.85 + 0.0125, negated to -33.8625.
    if (hemisphere != 0)
        value *= -1.0;
    return value;
}

void PositionBlock::Display(const CoordinateWidgets& w, double value)
{
    char degrees[TextBytes], minutes[TextBytes], seconds[TextBytes];
    int hemisphere = 0;
    FormatCoordinate(value, degrees, minutes, seconds, &hemisphere);
    w.Degrees->setText(QString::fromLatin1(degrees));
    w.Minutes->setText(QString::fromLatin1(minutes));
    w.Seconds->setText(QString::fromLatin1(seconds));
    // Must come after the three texts: once Connect() has run, a changed index calls Read() at
    // once, and old texts under the new sign would be stored in the record.
    w.Hemisphere->setCurrentIndex(hemisphere);
}

double PositionBlock::Read(const CoordinateWidgets& w)
{
    // Named arrays keep the bytes alive while ParseCoordinate() reads them through constData().
    const QByteArray degrees = ButtonBytes(w.Degrees);
    const QByteArray minutes = ButtonBytes(w.Minutes);
    const QByteArray seconds = ButtonBytes(w.Seconds);
    return ParseCoordinate(degrees.constData(), minutes.constData(), seconds.constData(), w.Hemisphere->currentIndex());
}

void PositionBlock::DisplayPosition() const
{
    Display(LatitudeWidgets, *Latitude);
    Display(LongitudeWidgets, *Longitude);
}

void PositionBlock::UpdateLatitude() const
{
    *Latitude = Read(LatitudeWidgets);
}

void PositionBlock::UpdateLongitude() const
{
    *Longitude = Read(LongitudeWidgets);
}

void PositionBlock::ButtonPressStep(QPushButton* button)
{
    button->setText(QString::fromLatin1(ButtonBytes(button)));
}

void PositionBlock::Connect(QObject* context) const
{
    // The lambdas copy the button pointer, since the loop variable is gone by the time of a click,
    // but they hold the block itself by address.
    for (QPushButton* button : {LatitudeWidgets.Degrees, LatitudeWidgets.Minutes, LatitudeWidgets.Seconds})
        QObject::connect(button, &QPushButton::clicked, context, [this, button] {
            ButtonPressStep(button);
            UpdateLatitude();
        });
    QObject::connect(LatitudeWidgets.Hemisphere, &QComboBox::currentIndexChanged, context,
                     [this] { UpdateLatitude(); });
    for (QPushButton* button : {LongitudeWidgets.Degrees, LongitudeWidgets.Minutes, LongitudeWidgets.Seconds})
        QObject::connect(button, &QPushButton::clicked, context, [this, button] {
            ButtonPressStep(button);
            UpdateLongitude();
        });
    QObject::connect(LongitudeWidgets.Hemisphere, &QComboBox::currentIndexChanged, context,
                     [this] { UpdateLongitude(); });
}

void PositionBlock::TakeGrid(const char* grid) const
{
    // Converts into locals so that a failed conversion cannot leave half a position in the record.
    // Both fields are stored before DisplayPosition(), which shows whatever the record holds.
    double latitude = 0, longitude = 0;
    if (GridToLatLong(grid, &latitude, &longitude) == 0) {
        *Latitude = latitude;
        *Longitude = longitude;
    }
    DisplayPosition();
}
