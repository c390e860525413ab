// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/stationcontroldialog.h"

#include <QPushButton>
#include <QRegularExpressionValidator>

#include "control/control_rules.h"
#include "ui_stationcontroldialog.h"

namespace {

// Each mode's formulas, in the order of DopplerCorrection.
const char* const ModeFormulas[] = {
    "The radio is not tuned.",
    "Receive f + Dh, transmit f: hear your own echoes.",
    "Receive f + Dm, transmit f: hear the DX on f when it transmits on f.",
    "Transmit f − Dh/2, receive f + Dh/2: every station doing the same is heard on f at the Moon.",
    "Transmit f − Dm, so the DX hears f; receive f + Dm, where the DX's f arrives. The DX does nothing.",
    "For a DX on own-echo correction (it transmits f and listens on f + Dd): transmit f + Dd − Dm, receive f + Dm.",
};

}  // namespace

// The order matters: ranges first, because setValue() clamps to the range in force; then the
// values; then the connections, so that filling the form does not run the checks on half-filled
// widgets. The settings pointer is kept and written through in accept(), so it must stay valid as
// long as the dialog is in use.
StationControlDialog::StationControlDialog(ControlSettings* settings, QWidget* parent)
    : QDialog(parent),
      Settings(settings),
      ui(new Ui::StationControlDialog)
{
    ui->setupUi(this);
    using namespace ControlLimits;
    // The ranges come from one place, so the dialog refuses what the loader
    // would throw away; the form's own figures are only for the designer.
    ui->RotatorPortSpin->setRange(PortMin, PortMax);
    ui->RadioPortSpin->setRange(PortMin, PortMax);
    ui->RotatorStepSpin->setRange(RotatorStepMin, RotatorStepMax);
    ui->RotatorMinElevationSpin->setRange(MinElevationMin, MinElevationMax);
    // 360 is 0 again; one decimal, so the largest accepted is 359.9.
    ui->ParkAzimuthSpin->setRange(ParkAzimuthMin, ParkAzimuthMax - 0.1);
    ui->ParkElevationSpin->setRange(ParkElevationMin, ParkElevationMax);
    ui->DopplerStepSpin->setRange(DopplerStepMin, DopplerStepMax);
    ui->RotatorMaxElevationSpin->setRange(MaxElevationMin, MaxElevationMax);
    ui->RotatorMinAzimuthSpin->setRange(AzimuthRangeMin, AzimuthRangeMax);
    ui->RotatorMaxAzimuthSpin->setRange(AzimuthRangeMin, AzimuthRangeMax);
    ui->RotatorAzimuthOffsetSpin->setRange(AzimuthOffsetMin, AzimuthOffsetMax);
    // A port the settings file held but no daemon can have shows as "-" and
    // is refused until one is chosen.
    ui->RotatorPortSpin->setRange(0, PortMax);
    ui->RadioPortSpin->setRange(0, PortMax);
    // Qt shows the special text in place of a spin box's minimum, so "-" stands for port 0 only
    // because the range above starts at 0. With PortMin as the minimum, a stored 0 would be
    // clamped to a valid port and pass unnoticed.
    ui->RotatorPortSpin->setSpecialValueText(QStringLiteral("-"));
    ui->RadioPortSpin->setSpecialValueText(QStringLiteral("-"));
    QString formulas = ui->DopplerModeCombo->toolTip();
    // ModeFormulas is indexed by combo position, so the form may list at most its six entries, in
    // the same order. Each formula goes on its own item and is also appended to the combo's tool
    // tip.
    for (int i = 0; i < ui->DopplerModeCombo->count(); ++i) {
        const QString formula = tr(ModeFormulas[i]);
        ui->DopplerModeCombo->setItemData(i, formula, Qt::ToolTipRole);
        formulas += QStringLiteral("\n%1: %2").arg(ui->DopplerModeCombo->itemText(i), formula);
    }
    ui->DopplerModeCombo->setToolTip(formulas);
    // Limits typing only: it accepts an empty field, and setText() bypasses it, so ValidHost() in
    // Problem() still decides. The edits do not take ownership of a validator, hence the dialog as
    // parent.
    const QRegularExpression hostChars(QStringLiteral("[A-Za-z0-9._:-]{0,253}"));
    ui->RotatorHostEdit->setValidator(new QRegularExpressionValidator(hostChars, this));
    ui->RadioHostEdit->setValidator(new QRegularExpressionValidator(hostChars, this));

    const ControlSettings& s = *Settings;
    ui->RotatorEnabledCheck->setChecked(s.RotatorEnabled);
    ui->RotatorHostEdit->setText(s.RotatorHost);
    ui->RotatorPortSpin->setValue(s.RotatorPort);
    ui->RotatorStepSpin->setValue(s.RotatorStep);
    ui->RotatorMinElevationSpin->setValue(s.RotatorMinElevation);
    ui->ParkAzimuthSpin->setValue(s.ParkAzimuth);
    ui->ParkElevationSpin->setValue(s.ParkElevation);
    ui->RotatorMaxElevationSpin->setValue(s.RotatorMaxElevation);
    ui->RotatorMinAzimuthSpin->setValue(s.RotatorMinAzimuth);
    ui->RotatorMaxAzimuthSpin->setValue(s.RotatorMaxAzimuth);
    ui->RotatorAzimuthOffsetSpin->setValue(s.RotatorAzimuthOffset);
    ui->TrackingCheck->setChecked(s.Tracking);
    ui->RadioEnabledCheck->setChecked(s.RadioEnabled);
    ui->RadioHostEdit->setText(s.RadioHost);
    ui->RadioPortSpin->setValue(s.RadioPort);
    ui->DopplerModeCombo->setCurrentIndex(DopplerModeToInt(s.DopplerMode));
    ui->DopplerStepSpin->setValue(s.DopplerStep);

    // QDialog::accept is virtual, so this connection reaches StationControlDialog::accept() and
    // its check.
    connect(ui->ButtonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(ui->ButtonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(ui->RotatorHostEdit, &QLineEdit::textChanged, this, &StationControlDialog::InputsChanged);
    connect(ui->RadioHostEdit, &QLineEdit::textChanged, this, &StationControlDialog::InputsChanged);
    for (QSpinBox* spin : {ui->RotatorPortSpin, ui->RadioPortSpin})
        connect(spin, &QSpinBox::valueChanged, this, &StationControlDialog::InputsChanged);
    // The message and the OK button follow only the widgets connected here. A new check in
    // Problem() that reads another widget needs its signal added, or both go stale until some
    // connected input changes.
    for (QDoubleSpinBox* spin : {ui->RotatorMinElevationSpin, ui->RotatorMaxElevationSpin, ui->RotatorMinAzimuthSpin,
                                 ui->RotatorMaxAzimuthSpin, ui->RotatorAzimuthOffsetSpin, ui->ParkElevationSpin})
        connect(spin, &QDoubleSpinBox::valueChanged, this, &StationControlDialog::InputsChanged);
    // No connected signal has fired yet, so this call sets the first message and OK state.
    InputsChanged();
}

StationControlDialog::~StationControlDialog()
{
    delete ui;
}

// Returns the first problem found, or an empty string when the input can be accepted;
// InputsChanged() and accept() both rely on that. Hosts and ports are checked even when their
// rotator or radio is switched off.
QString StationControlDialog::Problem() const
{
    if (!ValidHost(ui->RotatorHostEdit->text().trimmed()))
        return tr("The rotator host must be a host name or address.");
    if (!ValidHost(ui->RadioHostEdit->text().trimmed()))
        return tr("The radio host must be a host name or address.");
    // Only the low end needs a test, as the spin box itself stops at PortMax.
    if (ui->RotatorPortSpin->value() < ControlLimits::PortMin)
        return tr("The rotator port must be a port number (1-65535).");
    if (ui->RadioPortSpin->value() < ControlLimits::PortMin)
        return tr("The radio port must be a port number (1-65535).");
    // The range rules compare several fields, so they get a complete candidate built from the
    // widgets, while the real settings stay untouched.
    return RotatorRangeProblem(Edited());
}

ControlSettings StationControlDialog::Edited() const
{
    // Starts from a copy so that a setting without a widget here keeps its value.
    ControlSettings s = *Settings;
    s.RotatorEnabled = ui->RotatorEnabledCheck->isChecked();
    s.RotatorHost = ui->RotatorHostEdit->text().trimmed();
    s.RotatorPort = ui->RotatorPortSpin->value();
    s.RotatorStep = ui->RotatorStepSpin->value();
    s.RotatorMinElevation = ui->RotatorMinElevationSpin->value();
    s.RotatorMaxElevation = ui->RotatorMaxElevationSpin->value();
    s.RotatorMinAzimuth = ui->RotatorMinAzimuthSpin->value();
    s.RotatorMaxAzimuth = ui->RotatorMaxAzimuthSpin->value();
    s.RotatorAzimuthOffset = ui->RotatorAzimuthOffsetSpin->value();
    // A spin box rounds to its decimals, so a stored azimuth of 123.46 comes back as 123.5 after
    // OK, even if nobody touched it.
    s.ParkAzimuth = ui->ParkAzimuthSpin->value();
    s.ParkElevation = ui->ParkElevationSpin->value();
    s.Tracking = ui->TrackingCheck->isChecked();
    s.RadioEnabled = ui->RadioEnabledCheck->isChecked();
    s.RadioHost = ui->RadioHostEdit->text().trimmed();
    s.RadioPort = ui->RadioPortSpin->value();
    s.DopplerMode = DopplerModeFromInt(ui->DopplerModeCombo->currentIndex());
    s.DopplerStep = ui->DopplerStepSpin->value();
    return s;
}

void StationControlDialog::InputsChanged()
{
    const QString problem = Problem();
    ui->ProblemLabel->setText(problem);
    ui->ButtonBox->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

void StationControlDialog::accept()
{
    // Checks again because accept() can be called without the OK button, whose disabled state
    // would then stop nothing. Returning early keeps the dialog open and the settings unchanged.
    if (!Problem().isEmpty())
        return;
    *Settings = Edited();
    // Comes after the store, because it ends the dialog and emits accepted(): whoever reacts to
    // that already finds the new settings.
    QDialog::accept();
}
