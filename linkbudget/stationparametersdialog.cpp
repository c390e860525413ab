// SPDX-License-Identifier: GPL-3.0-or-later
#include "linkbudget/stationparametersdialog.h"

#include <QButtonGroup>
#include <QPushButton>

#include "dialogs/number_input.h"
#include "ui_stationparametersdialog.h"

namespace {

// Lets the user edit one station's parameters, with the fields checked as they are typed. The
// constructor fills the widgets from a StationParameters, then connects every field and radio
// button to Check, which enables the fields in use, marks the bad ones and allows OK only when
// none is bad. Edit runs the dialog and has Parameters read the widgets back after OK. Parameters
// checks no limits itself and relies on Check having held OK back.
QString Number(double v)
{
    return QString::number(v, 'g', 10);
}

// Marks the field unless its text is a number within the limits; an unused
// field is never marked. True when the field is good or unused.
bool CheckField(QLineEdit* edit, bool used, const ParameterLimits& limits, const char* what)
{
    double v = 0.0;
    // Text that cannot be read as a number is bad as well, so an empty field fails while it is in
    // use.
    const bool good = !used || (ReadTypedNumber(edit->text(), &v) && WithinLimits(v, limits));
    // For a power of 0 this reads: "0" is not a power in W: type a number above 0 up to 10000000.
    // All the texts go into a single arg call, so a %2 typed by the user is not itself replaced.
    const QString why = QStringLiteral("\"%1\" is not %2: type a number %3 %4 up to %5.")
                            .arg(edit->text().trimmed(), QString::fromLatin1(what),
                                 limits.LowIncluded ? QStringLiteral("from") : QStringLiteral("above"),
                                 Number(limits.Low), Number(limits.High));
    // Called for good fields too, so that a mark from an earlier check can be taken back.
    ShowRefused(edit, !good, why);
    return good;
}

}  // namespace

StationParametersDialog::StationParametersDialog(const QString& who, const StationParameters& p, QWidget* parent)
    : QDialog(parent),
      ui(new Ui::StationParametersDialog)
{
    ui->setupUi(this);
    // The antenna's pair and the receiver's pair each choose one of two.
    auto* antenna = new QButtonGroup(this);
    // Radio buttons with the same parent exclude one another by default; separate groups keep a
    // choice of antenna from clearing the choice of receiver.
    antenna->addButton(ui->GainRadio);
    antenna->addButton(ui->DishRadio);
    auto* receiver = new QButtonGroup(this);
    receiver->addButton(ui->NoiseFigureRadio);
    receiver->addButton(ui->TempRadio);
    setWindowTitle(QStringLiteral("Station Parameters: ") + who);
    ui->StationLabel->setText(who);
    // Each entry carries its enum value as data, and both reading and selecting go by that data,
    // so the order of the entries is free.
    ui->PolarisationBox->addItem(QStringLiteral("Linear"), int(Polarisation::Linear));
    ui->PolarisationBox->addItem(QStringLiteral("Circular"), int(Polarisation::Circular));
    ui->PolarisationBox->addItem(QStringLiteral("Adjustable linear"), int(Polarisation::AdjustableLinear));
    // Here the row itself is the mode's index, so the entries must follow LinkModes without gaps
    // or sorting.
    for (int i = 0; i < LinkModeCount; ++i)
        ui->ModeBox->addItem(QStringLiteral("%1 (%2 Hz, %3 dB)")
                                 .arg(QString::fromLatin1(LinkModes[i].Name), Number(LinkModes[i].BandwidthHz),
                                      Number(LinkModes[i].ThresholdDb)));
    ui->ModeBox->setToolTip(QStringLiteral("The mode, with the bandwidth its S/N is quoted in and the weakest S/N it "
                                           "decodes (CW: copies by ear) in that bandwidth"));

    // Both ways of giving the antenna and the receiver are filled in, so switching a radio button
    // brings up the other value as it was.
    ui->PowerEdit->setText(Number(p.PowerW));
    ui->GainEdit->setText(Number(p.GainDbi));
    ui->DiameterEdit->setText(Number(p.DishDiameterM));
    ui->EfficiencyEdit->setText(Number(p.DishEfficiency));
    ui->FeedLossEdit->setText(Number(p.FeedLossDb));
    ui->NoiseFigureEdit->setText(Number(p.NoiseFigureDb));
    ui->ReceiverTempEdit->setText(Number(p.ReceiverTempK));
    // An empty field stands for 0, the mode's own bandwidth; Parameters turns it back.
    ui->BandwidthEdit->setText(p.BandwidthHz > 0.0 ? Number(p.BandwidthHz) : QString());
    ui->GainRadio->setChecked(p.UseGain);
    ui->DishRadio->setChecked(!p.UseGain);
    ui->NoiseFigureRadio->setChecked(p.UseNoiseFigure);
    ui->TempRadio->setChecked(!p.UseNoiseFigure);
    ui->PolarisationBox->setCurrentIndex(ui->PolarisationBox->findData(int(p.Pol)));
    ui->ModeBox->setCurrentIndex(p.Mode >= 0 && p.Mode < LinkModeCount ? p.Mode : 0);

    // Connected only after the widgets are filled, so that Check does not run on a half-filled
    // form. The call at the end of the constructor makes up for it.
    for (QLineEdit* e : {ui->PowerEdit, ui->GainEdit, ui->DiameterEdit, ui->EfficiencyEdit, ui->FeedLossEdit,
                         ui->NoiseFigureEdit, ui->ReceiverTempEdit, ui->BandwidthEdit})
        connect(e, &QLineEdit::textChanged, this, &StationParametersDialog::Check);
    for (QRadioButton* r : {ui->GainRadio, ui->DishRadio, ui->NoiseFigureRadio, ui->TempRadio})
        connect(r, &QRadioButton::toggled, this, &StationParametersDialog::Check);
    connect(ui->Buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->Buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    Check();
}

StationParametersDialog::~StationParametersDialog()
{
    // Frees only the struct of pointers; the widgets are children of the dialog and go with it.
    delete ui;
}

StationParameters StationParametersDialog::Parameters() const
{
    // Starts from the struct's defaults, not from the values the dialog was opened with, so a
    // field added to StationParameters must be read here or it is reset on OK.
    StationParameters p;
    p.UseGain = ui->GainRadio->isChecked();
    p.UseNoiseFigure = ui->NoiseFigureRadio->isChecked();
    ReadTypedNumber(ui->PowerEdit->text(), &p.PowerW);
    ReadTypedNumber(ui->GainEdit->text(), &p.GainDbi);
    ReadTypedNumber(ui->DiameterEdit->text(), &p.DishDiameterM);
    ReadTypedNumber(ui->EfficiencyEdit->text(), &p.DishEfficiency);
    ReadTypedNumber(ui->FeedLossEdit->text(), &p.FeedLossDb);
    ReadTypedNumber(ui->NoiseFigureEdit->text(), &p.NoiseFigureDb);
    ReadTypedNumber(ui->ReceiverTempEdit->text(), &p.ReceiverTempK);
    // Blanks alone count as empty, just as in Check, where such a field is unused and never
    // marked.
    if (ui->BandwidthEdit->text().trimmed().isEmpty() || !ReadTypedNumber(ui->BandwidthEdit->text(), &p.BandwidthHz))
        p.BandwidthHz = 0.0;
    p.Pol = static_cast<Polarisation>(ui->PolarisationBox->currentData().toInt());
    p.Mode = ui->ModeBox->currentIndex();
    return p;
}

void StationParametersDialog::Check()
{
    const bool gain = ui->GainRadio->isChecked();
    const bool figure = ui->NoiseFigureRadio->isChecked();
    ui->GainEdit->setEnabled(gain);
    ui->DiameterEdit->setEnabled(!gain);
    ui->EfficiencyEdit->setEnabled(!gain);
    ui->NoiseFigureEdit->setEnabled(figure);
    ui->ReceiverTempEdit->setEnabled(!figure);
    // An empty bandwidth is allowed and means the mode's, so the limits apply only once something
    // is typed.
    const bool bandwidthUsed = !ui->BandwidthEdit->text().trimmed().isEmpty();
    // Every field is checked, so every bad one shows its mark at once.
    bool good = CheckField(ui->PowerEdit, true, PowerLimits, "a power in W");
    // CheckField stands to the left of && on purpose: the other way round, the first bad field
    // would keep the later ones from being checked and marked.
    good = CheckField(ui->GainEdit, gain, GainLimits, "a gain in dBi") && good;
    good = CheckField(ui->DiameterEdit, !gain, DiameterLimits, "a diameter in m") && good;
    good = CheckField(ui->EfficiencyEdit, !gain, EfficiencyLimits, "an efficiency") && good;
    good = CheckField(ui->FeedLossEdit, true, FeedLossLimits, "a loss in dB") && good;
    good = CheckField(ui->NoiseFigureEdit, figure, NoiseFigureLimits, "a noise figure in dB") && good;
    good = CheckField(ui->ReceiverTempEdit, !figure, ReceiverTempLimits, "a temperature in K") && good;
    good = CheckField(ui->BandwidthEdit, bandwidthUsed, BandwidthLimits, "a bandwidth in Hz") && good;
    ui->Buttons->button(QDialogButtonBox::Ok)->setEnabled(good);
}

bool StationParametersDialog::Edit(QWidget* parent, const QString& who, StationParameters* p)
{
    StationParametersDialog dialog(who, *p, parent);
    // exec blocks until the dialog is closed, and *p is written only after OK, so on Cancel the
    // caller's values stay as they were.
    if (dialog.exec() != QDialog::Accepted)
        return false;
    *p = dialog.Parameters();
    return true;
}
