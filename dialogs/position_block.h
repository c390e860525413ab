// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The degrees/minutes/seconds block of the two station dialogs: three push
// buttons that show a coordinate and a hemisphere selector, for the latitude
// and for the longitude. One implementation serves the home station and the
// DX station; each dialog points it at its own widgets and its own record.

class QComboBox;
class QObject;
class QPushButton;

// The widgets of one coordinate. Hemisphere index 0 ("N" or "E") means a
// positive value, index 1 ("S" or "W") a negative one.
struct CoordinateWidgets {
    QPushButton* Degrees;
    QPushButton* Minutes;
    QPushButton* Seconds;
    QComboBox* Hemisphere;
};

class PositionBlock {
public:
    // Bound to nothing; assign a bound block before use.
    PositionBlock() = default;
    // latitude and longitude (degrees, north and east positive) are the
    // record's own fields; they must outlive the block.
    PositionBlock(const CoordinateWidgets& latitudeWidgets, const CoordinateWidgets& longitudeWidgets, double* latitude,
                  double* longitude);

    // Writes the six value buttons and the two selectors from the record,
    // latitude first. A selector that changes index emits its signal, so a
    // connected dialog re-derives that coordinate from the texts just written.
    void DisplayPosition() const;

    // The position of a locator, stored in the record and shown; a grid that
    // does not convert (astro/locator.h's rules) leaves the record as it is
    // and shows it again.
    void TakeGrid(const char* grid) const;

    // Rebuilds the coordinate from what its widgets show and stores it in the
    // record: degrees + minutes / 60 + seconds / 3600, negated for index 1.
    void UpdateLatitude() const;
    void UpdateLongitude() const;

    // Makes the widgets drive the record: a value button's press takes its
    // press step and re-derives its coordinate, a hemisphere change
    // re-derives its coordinate. Connected for as long as context lives; the
    // block must stay where it is (a dialog's member) until then. Call after
    // the widgets are filled, so filling them changes nothing.
    void Connect(QObject* context) const;

    // The press on a value button: its text is kept to its first 10
    // characters and set back, so the coordinate can then be re-derived.
    static void ButtonPressStep(QPushButton* button);

    // The three texts of one coordinate ("%d", "%d", "%7.5f" of the absolute
    // whole degrees, whole minutes and seconds) and the hemisphere index.
    // Text buffers hold at least TextBytes bytes.
    static constexpr int TextBytes = 48;
    static void FormatCoordinate(double value, char* degrees, char* minutes, char* seconds, int* hemisphere);

    // The coordinate that three texts and a hemisphere index stand for; only
    // the first 10 characters of each text are read (C atoi/atof rules, no
    // digits reads as 0).
    static double ParseCoordinate(const char* degrees, const char* minutes, const char* seconds, int hemisphere);

private:
    static void Display(const CoordinateWidgets& w, double value);
    static double Read(const CoordinateWidgets& w);

    CoordinateWidgets LatitudeWidgets{};
    CoordinateWidgets LongitudeWidgets{};
    double* Latitude = nullptr;
    double* Longitude = nullptr;
};

// The block of a generated station form: both forms use the same object names.
template <class Form>
CoordinateWidgets LatitudeWidgetsOf(Form* ui)
{
    return {ui->LatitudeDegEdit, ui->LatitudeMinEdit, ui->LatitudeSecEdit, ui->LatitudeNS};
}

template <class Form>
CoordinateWidgets LongitudeWidgetsOf(Form* ui)
{
    return {ui->LongitudeDegEdit, ui->LongitudeMinEdit, ui->LongitudeSecEdit, ui->LongitudeEW};
}
