// SPDX-License-Identifier: GPL-3.0-or-later
#include "planner/horizon_dialog.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalBlocker>
#include <QStandardPaths>
#include <QTableWidget>
#include <QVBoxLayout>

#include "planner/horizon_profile_view.h"
#include "planner/planner_settings.h"

namespace {

// Profiles that terrain tools export hold a few thousand lines at most.
constexpr qint64 LargestFileBytes = 1 << 20;
// The longest text KeyOf turns into a key is a call sign of 12 characters; a locator has at most
// 8.
constexpr int EditCharacters = 12;

QString ShortText(const std::string& s)
{
    return QString::fromStdString(s);
}

}  // namespace

// Loads the stored profiles, builds and connects the widgets, and fills the Saved list and shows
// the home station last, because both steps need the profiles and the widgets in place. From then
// on Profiles is the working copy: ShowStation reads it and SaveProfile changes it and hands it on
// for writing, while edits and imports stay in the table until then.
HorizonDialog::HorizonDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle("Horizon Profiles");
    Profiles = LoadHorizonProfiles(PlannerSettingsPath());

    TargetCombo = new QComboBox;
    TargetCombo->addItem("Home station", HomeTarget);
    TargetCombo->addItem("DX by call sign", CallTarget);
    TargetCombo->addItem("DX by grid", GridTarget);
    StationEdit = new QLineEdit;
    StationEdit->setMaxLength(EditCharacters);
    StationEdit->setPlaceholderText("call sign or grid");
    StationEdit->setEnabled(false);
    ShowButton = new QPushButton("Show");
    ShowButton->setToolTip("Show the profile stored for this station");
    StoredCombo = new QComboBox;
    StoredCombo->setToolTip("The profiles saved so far");

    PointsTable = new QTableWidget(0, 2);
    PointsTable->setHorizontalHeaderLabels({"Azimuth (°)", "Elevation (°)"});
    PointsTable->verticalHeader()->setVisible(false);
    PointsTable->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    AddButton = new QPushButton("Add point");
    RemoveButton = new QPushButton("Remove point");
    ImportButton = new QPushButton("Import…");
    ImportButton->setToolTip("Read azimuth/elevation pairs from a CSV or text file");
    ClearButton = new QPushButton("Clear");
    View = new HorizonProfileView;
    MessageLabel = new QLabel;
    MessageLabel->setWordWrap(true);
    SaveButton = new QPushButton("Save");
    SaveButton->setDefault(true);
    QPushButton* closeButton = new QPushButton("Close");

    QHBoxLayout* station = new QHBoxLayout;
    station->addWidget(new QLabel("Station"));
    station->addWidget(TargetCombo);
    station->addWidget(StationEdit, 1);
    station->addWidget(ShowButton);
    station->addWidget(new QLabel("Saved"));
    station->addWidget(StoredCombo);
    QVBoxLayout* edits = new QVBoxLayout;
    for (QPushButton* b : {AddButton, RemoveButton, ImportButton, ClearButton})
        edits->addWidget(b);
    edits->addStretch();
    QHBoxLayout* middle = new QHBoxLayout;
    middle->addWidget(PointsTable, 1);
    middle->addLayout(edits);
    middle->addWidget(View, 2);
    QHBoxLayout* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(SaveButton);
    buttons->addWidget(closeButton);
    // The widgets above are created without a parent. Installing this layout on the dialog and
    // adding the inner layouts to it makes them children of the dialog, which then deletes them.
    QVBoxLayout* all = new QVBoxLayout(this);
    all->addLayout(station);
    all->addLayout(middle, 1);
    all->addWidget(MessageLabel);
    all->addLayout(buttons);
    resize(900, 420);

    connect(TargetCombo, &QComboBox::currentIndexChanged, this, [this] {
        const Target t = static_cast<Target>(TargetCombo->currentData().toInt());
        StationEdit->setEnabled(t != HomeTarget);
        // The home station needs no text, so it is shown at once; a call sign or grid waits for
        // the Show button or the Return key.
        if (t == HomeTarget)
            ShowStation(HomeTarget, QString());
    });
    connect(ShowButton, &QPushButton::clicked, this,
            [this] { ShowStation(static_cast<Target>(TargetCombo->currentData().toInt()), StationEdit->text()); });
    connect(StationEdit, &QLineEdit::returnPressed, ShowButton, &QPushButton::click);
    // activated fires only when the user picks an entry, also when it is the current one again, so
    // picking it a second time reloads the stored profile over unsaved edits. The prefixes "Call_"
    // and "Grid_" have five characters, hence mid(5): "Grid_JO65" gives "JO65".
    connect(StoredCombo, &QComboBox::activated, this, [this](int index) {
        const QString key = StoredCombo->itemData(index).toString();
        if (key == "Home")
            ShowStation(HomeTarget, QString());
        else if (key.startsWith("Call_"))
            ShowStation(CallTarget, key.mid(5));
        else if (key.startsWith("Grid_"))
            ShowStation(GridTarget, key.mid(5));
    });
    connect(AddButton, &QPushButton::clicked, this, [this] {
        const int row = PointsTable->rowCount();
        PointsTable->insertRow(row);
        // Setting an item already fires itemChanged and so TableEdited; the row is still blank
        // then, and TableProfile passes over it. The item must exist before editItem can open it.
        PointsTable->setItem(row, 0, new QTableWidgetItem);
        PointsTable->setItem(row, 1, new QTableWidgetItem);
        PointsTable->editItem(PointsTable->item(row, 0));
    });
    connect(RemoveButton, &QPushButton::clicked, this, [this] {
        const int row = PointsTable->currentRow();
        if (row >= 0)
            PointsTable->removeRow(row);
        // Taking rows away does not fire itemChanged, so the drawing and the message have to be
        // refreshed by hand, here and after Clear.
        TableEdited();
    });
    connect(ClearButton, &QPushButton::clicked, this, [this] {
        PointsTable->setRowCount(0);
        TableEdited();
    });
    connect(ImportButton, &QPushButton::clicked, this, &HorizonDialog::ImportPressed);
    connect(PointsTable, &QTableWidget::itemChanged, this, [this] { TableEdited(); });
    connect(SaveButton, &QPushButton::clicked, this, [this] { SaveProfile(); });
    connect(closeButton, &QPushButton::clicked, this, &QDialog::accept);

    FillStored();
    ShowStation(HomeTarget, QString());
}

// Rebuilds the Saved list from Profiles. Home is listed even without a profile; the item data
// carries the same keys that KeyOf returns, and the handler of StoredCombo takes them apart again.
void HorizonDialog::FillStored()
{
    const QSignalBlocker block(StoredCombo);
    StoredCombo->clear();
    StoredCombo->addItem(Profiles.Home.IsSet() ? "Home station" : "Home station (none)", "Home");
    for (const auto& [key, mask] : Profiles.Stations) {
        const QString k = QString::fromStdString(key);
        const QString name = k.startsWith("Call_") ? k.mid(5) : "grid " + k.mid(5);
        StoredCombo->addItem(QString("%1 (%2 points)").arg(name).arg(mask.Points.size()), k);
    }
}

// Writes *error only when the result is empty, so callers test the key and not the error text. The
// home station ignores the text and has the fixed key "Home".
std::string HorizonDialog::KeyOf(Target target, const QString& text, QString* error) const
{
    if (target == HomeTarget)
        return "Home";
    const std::string t = text.trimmed().toStdString();
    // Different spellings can lead to one key: "jo65mm" and "JO65MM12" both give "Grid_JO65MM",
    // because the key is upper-cased and a locator is cut to six characters. "JO65" has a key of
    // its own.
    const std::string key = target == CallTarget ? CallMaskKey(t) : GridMaskKey(t);
    if (key.empty())
        *error = target == CallTarget
            ? QString("\"%1\" is not a call sign (letters, digits and /, at most 12).").arg(text.left(40))
            : QString("\"%1\" is not a grid locator (e.g. JO65 or JO65mm).").arg(text.left(40));
    return key;
}

// Works out the key first, so text that names no station leaves the table, the fields and the
// drawing as they were. On success the table is overwritten, including points not yet saved.
bool HorizonDialog::ShowStation(Target target, const QString& text)
{
    QString error;
    const std::string key = KeyOf(target, text, &error);
    if (key.empty()) {
        MessageLabel->setText(error);
        return false;
    }
    ShownTarget = target;
    ShownKey = key;
    {
        // Without the blocker, a switch to the home station would run the handler of TargetCombo,
        // which calls ShowStation again. As the handler is silenced, StationEdit is enabled or
        // disabled below instead.
        const QSignalBlocker block(TargetCombo);
        TargetCombo->setCurrentIndex(TargetCombo->findData(target));
    }
    StationEdit->setEnabled(target != HomeTarget);
    if (target != HomeTarget)
        StationEdit->setText(text.trimmed());
    // Stays empty when nothing is stored for the key; that is no error, and the user can start a
    // new profile from the empty table.
    HorizonMask mask;
    if (target == HomeTarget)
        mask = Profiles.Home;
    else if (Profiles.Stations.count(key))
        mask = Profiles.Stations.at(key);
    SetTable(mask);
    MessageLabel->setText(mask.IsSet()
                              ? QString("%1: %2 point(s).").arg(ShortText(key)).arg(mask.Points.size())
                              : QString("%1: no profile; the minimum elevation alone applies.").arg(ShortText(key)));
    return true;
}

// Shows a profile in both the table and the drawing, but does not touch Profiles. The message is
// left to the caller, which knows whether the points were loaded, imported or saved.
void HorizonDialog::SetTable(const HorizonMask& mask)
{
    // Each setItem below fires itemChanged. Without this flag TableEdited would read the table
    // half filled, find a row with an azimuth and no elevation, and report an error while a good
    // profile is being loaded.
    Filling = true;
    PointsTable->setRowCount(0);
    PointsTable->setRowCount(static_cast<int>(mask.Points.size()));
    for (int r = 0; r < PointsTable->rowCount(); ++r) {
        const MaskPoint& p = mask.Points[static_cast<size_t>(r)];
        PointsTable->setItem(r, 0, new QTableWidgetItem(QString::number(p.Azimuth, 'g', 6)));
        PointsTable->setItem(r, 1, new QTableWidgetItem(QString::number(p.Elevation, 'g', 6)));
    }
    Filling = false;
    View->SetProfile(mask);
}

// Joins the rows into the settings form, such as "90:5 270:15", and has ParseMaskText check it, so
// typed points obey the same rules as stored ones. Rows may be in any order, since the parser
// sorts them.
bool HorizonDialog::TableProfile(HorizonMask* mask, QString* error) const
{
    std::string text;
    for (int r = 0; r < PointsTable->rowCount(); ++r) {
        const QTableWidgetItem* az = PointsTable->item(r, 0);
        const QTableWidgetItem* el = PointsTable->item(r, 1);
        const QString a = az ? az->text().trimmed() : QString(), e = el ? el->text().trimmed() : QString();
        // A row left blank, such as one just added, is not an error. If all rows are blank the
        // text is empty, and the parser refuses it for having too few points.
        if (a.isEmpty() && e.isEmpty())
            continue;
        // A colon or blank inside a cell would change how the joined text splits: an azimuth cell
        // "10:3 20" beside the elevation 5 would read as two points, 10:3 and 20:5.
        if (a.isEmpty() || e.isEmpty() || a.contains(':') || e.contains(':') || a.contains(' ') || e.contains(' ')) {
            *error = QString("Row %1 needs an azimuth and an elevation, numbers in degrees.").arg(r + 1);
            return false;
        }
        text += a.toStdString() + ':' + e.toStdString() + ' ';
    }
    std::string why;
    if (!ParseMaskText(text, mask, &why)) {
        *error = ShortText(why);
        return false;
    }
    return true;
}

// Runs after each change by the user and checks the whole table again, so the drawing and the
// message follow the typing. It saves nothing.
void HorizonDialog::TableEdited()
{
    if (Filling)
        return;
    HorizonMask mask;
    QString error;
    if (PointsTable->rowCount() == 0) {
        View->SetProfile({});
        MessageLabel->setText("No points: saving removes the profile.");
    } else if (TableProfile(&mask, &error)) {
        View->SetProfile(mask);
        MessageLabel->setText(QString("%1 point(s), not saved yet.").arg(mask.Points.size()));
    } else {
        // The drawing keeps the last valid profile while the table holds an unfinished or wrong
        // entry.
        MessageLabel->setText(error);
    }
}

bool HorizonDialog::ImportFrom(const QString& path)
{
    QFile file(path);
    // The isFile test turns folders away as well as paths that do not exist.
    if (!QFileInfo(path).isFile() || !file.open(QIODevice::ReadOnly)) {
        MessageLabel->setText(QString("%1 cannot be read.").arg(path));
        return false;
    }
    if (file.size() > LargestFileBytes) {
        MessageLabel->setText(QString("%1 is larger than a horizon profile can be.").arg(path));
        return false;
    }
    // The read is limited too, to 1 << 20 = 1048576 bytes, so a file that grows after the size
    // check cannot bring in more than that.
    const QByteArray content = file.read(LargestFileBytes);
    HorizonMask mask;
    std::string error;
    if (!ParseMaskFile(content.toStdString(), &mask, &error)) {
        MessageLabel->setText(QString("%1: %2 Nothing was changed.").arg(QFileInfo(path).fileName(), ShortText(error)));
        return false;
    }
    // Reached only after the whole file has parsed, so a bad line never leaves half an import in
    // the table. The points replace those in the table and are not merged with them.
    SetTable(mask);
    MessageLabel->setText(
        QString("%1 point(s) read from %2, not saved yet.").arg(mask.Points.size()).arg(QFileInfo(path).fileName()));
    return true;
}

void HorizonDialog::ImportPressed()
{
    // The documents folder, or the home folder where there is none.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    if (!QFileInfo(folder).isDir())
        folder = QDir::homePath();
    const QString path =
        QFileDialog::getOpenFileName(this, "Import Horizon Profile", folder, "Profiles (*.csv *.txt);;All files (*)");
    // The path is empty when the user cancels; the table and the message then stay as they are.
    if (!path.isEmpty())
        ImportFrom(path);
}

// Does all its checks, first the table and then the station, before it changes Profiles, so a
// refusal leaves both the stored profiles and the table alone.
bool HorizonDialog::SaveProfile()
{
    HorizonMask mask;
    QString error;
    // Only a table without rows asks for removal. One with nothing but blank rows goes through
    // TableProfile and is refused, so a profile is not deleted by accident.
    const bool removing = PointsTable->rowCount() == 0;
    if (!removing && !TableProfile(&mask, &error)) {
        MessageLabel->setText(error + " Nothing was saved.");
        return false;
    }
    // The station as the fields name it now, shown or not.
    const Target target = static_cast<Target>(TargetCombo->currentData().toInt());
    const std::string key = KeyOf(target, StationEdit->text(), &error);
    if (key.empty()) {
        MessageLabel->setText(error + " Nothing was saved.");
        return false;
    }
    ShownTarget = target;
    ShownKey = key;
    std::vector<std::string> removed;
    // This one assignment covers saving and removal, because the mask is still empty when
    // removing.
    if (ShownTarget == HomeTarget) {
        Profiles.Home = mask;
    } else if (removing) {
        Profiles.Stations.erase(ShownKey);
        // Once erased, the key can no longer be found in Profiles, so it is passed on separately
        // to tell the settings code which station went.
        removed.push_back(ShownKey);
    } else {
        Profiles.Stations[ShownKey] = mask;
    }
    SaveHorizonProfiles(PlannerSettingsPath(), Profiles, removed);
    FillStored();
    // Shows the points as they were stored, which may differ from what was typed: sorted by
    // azimuth, without blank rows or repeated points, and with 360 turned into 0.
    SetTable(mask);
    MessageLabel->setText(removing
                              ? QString("%1: profile removed.").arg(ShortText(ShownKey))
                              : QString("%1: %2 point(s) saved.").arg(ShortText(ShownKey)).arg(mask.Points.size()));
    return true;
}

QString HorizonDialog::Message() const
{
    return MessageLabel->text();
}
