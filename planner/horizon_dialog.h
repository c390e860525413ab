// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// "Horizon Profiles": edits the home station's horizon profile, or one
// attached to a DX station by call sign or grid, as a table of points with
// the profile drawn beside it; a profile can be read from a CSV or text file
// of azimuth/elevation pairs. Saved to the settings file on "Save"; input
// that is not a profile is refused with a message and changes nothing.

#include <QDialog>
#include <string>
#include <vector>

#include "planner/horizon_settings.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class HorizonProfileView;

class HorizonDialog : public QDialog {
    Q_OBJECT

public:
    enum Target { HomeTarget, CallTarget, GridTarget };

    explicit HorizonDialog(QWidget* parent = nullptr);

    // Shows the stored profile of a station (none: an empty table).
    // False, with a message, when text is no call sign or grid.
    bool ShowStation(Target target, const QString& text);
    // Reads a file into the table; false, the table unchanged, on failure.
    bool ImportFrom(const QString& path);
    // Puts the table into the settings file for the station shown; an empty
    // table removes the station's profile. False, nothing saved, on bad input.
    bool SaveProfile();

    // The table as a profile; false with the reason when it is none.
    bool TableProfile(HorizonMask* mask, QString* error) const;
    void SetTable(const HorizonMask& mask);
    QString Message() const;

    QComboBox* TargetCombo = nullptr;
    QComboBox* StoredCombo = nullptr;  // the profiles in the settings file
    QLineEdit* StationEdit = nullptr;
    QPushButton* ShowButton = nullptr;
    QTableWidget* PointsTable = nullptr;
    QPushButton* AddButton = nullptr;
    QPushButton* RemoveButton = nullptr;
    QPushButton* ImportButton = nullptr;
    QPushButton* ClearButton = nullptr;
    QPushButton* SaveButton = nullptr;
    HorizonProfileView* View = nullptr;
    QLabel* MessageLabel = nullptr;

private:
    void ImportPressed();
    void FillStored();
    void TableEdited();
    // The settings key of the station chosen; empty (with a message) when
    // the text is no call sign or grid.
    std::string KeyOf(Target target, const QString& text, QString* error) const;

    HorizonProfiles Profiles;
    Target ShownTarget = HomeTarget;
    std::string ShownKey;
    bool Filling = false;
};
