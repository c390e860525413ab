// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/stationcontroldialog.h"

#include <QPushButton>
#include <QRegularExpressionValidator>

#include "ui_stationcontroldialog.h"

// Loads the caller's control settings into a form, checks the two host names as they are typed and
// copies the form back when it is accepted. The constructor sets ranges and validators, fills the
// widgets, and only then connects signals. Problem() is the single test behind both the message
// with the OK button state and the final check in accept(), so the two cannot disagree. Cancelling
// leaves the settings untouched. The dialog keeps only a pointer to them, so they must outlive it.
StationControlDialog::StationControlDialog(ControlSettings* settings, QWidget* parent)
    : QDialog(parent), Settings(settings), ui(new Ui::StationControlDialog)
{
    ui->setupUi(this);
    using namespace ControlLimits;
    // The ranges come from one place, so the dialog refuses what the loader
    // would throw away; the form's own figures are only for the designer.
    ui->RotatorPortSpin->setRange(PortMin, PortMax);
    // Ranges must be set before the values further down, because a spin box clamps setValue to the
    // range it has at that moment.
    ui->RadioPortSpin->setRange(PortMin, PortMax);
    ui->RotatorStepSpin->setRange(RotatorStepMin, RotatorStepMax);
    ui->RotatorMinElevationSpin->setRange(MinElevationMin, MinElevationMax);
    // 360 is 0 again; one decimal, so the largest accepted is 359.9.
    ui->ParkAzimuthSpin->setRange(ParkAzimuthMin, ParkAzimuthMax - 0.1);
    ui->ParkElevationSpin->setRange(ParkElevationMin, ParkElevationMax);
    ui->DopplerStepSpin->setRange(DopplerStepMin, DopplerStepMax);
    // This filters typing only. It lets an empty host through, and setText bypasses it, so
    // Problem() still has to judge the whole text.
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
    ui->TrackingCheck->setChecked(s.Tracking);
    ui->RadioEnabledCheck->setChecked(s.RadioEnabled);
    ui->RadioHostEdit->setText(s.RadioHost);
    ui->RadioPortSpin->setValue(s.RadioPort);
    // The mode is stored as the combo box index, so the order of the entries must match the values
    // of DopplerMode.
    ui->DopplerModeCombo->setCurrentIndex(s.DopplerMode);
    ui->DopplerStepSpin->setValue(s.DopplerStep);

    connect(ui->ButtonBox, SIGNAL(accepted()), this, SLOT(accept()));
    connect(ui->ButtonBox, SIGNAL(rejected()), this, SLOT(reject()));
    connect(ui->RotatorHostEdit, SIGNAL(textChanged(QString)), this, SLOT(InputsChanged()));
    connect(ui->RadioHostEdit, SIGNAL(textChanged(QString)), this, SLOT(InputsChanged()));
    // The fill above ran before the connections existed, so the loaded hosts need this explicit
    // first check.
    InputsChanged();
}

StationControlDialog::~StationControlDialog()
{
    delete ui;
}

QString StationControlDialog::Problem() const
{
    // Trimmed exactly as accept() stores it, so the text tested is the text saved. Both hosts are
    // tested even when their daemon is switched off, and the rotator's message comes first.
    if (!ValidHost(ui->RotatorHostEdit->text().trimmed()))
        return tr("The rotator host must be a host name or address.");
    if (!ValidHost(ui->RadioHostEdit->text().trimmed()))
        return tr("The radio host must be a host name or address.");
    return QString();
}

void StationControlDialog::InputsChanged()
{
    const QString problem = Problem();
    ui->ProblemLabel->setText(problem);
    ui->ButtonBox->button(QDialogButtonBox::Ok)->setEnabled(problem.isEmpty());
}

void StationControlDialog::accept()
{
    // accept() is a public slot and can be reached without the OK button, so the disabled button
    // alone is not enough. Returning here keeps the dialog open and the settings unchanged.
    if (!Problem().isEmpty())
        return;
    ControlSettings& s = *Settings;
    s.RotatorEnabled = ui->RotatorEnabledCheck->isChecked();
    s.RotatorHost = ui->RotatorHostEdit->text().trimmed();
    s.RotatorPort = ui->RotatorPortSpin->value();
    s.RotatorStep = ui->RotatorStepSpin->value();
    s.RotatorMinElevation = ui->RotatorMinElevationSpin->value();
    s.ParkAzimuth = ui->ParkAzimuthSpin->value();
    s.ParkElevation = ui->ParkElevationSpin->value();
    s.Tracking = ui->TrackingCheck->isChecked();
    s.RadioEnabled = ui->RadioEnabledCheck->isChecked();
    s.RadioHost = ui->RadioHostEdit->text().trimmed();
    s.RadioPort = ui->RadioPortSpin->value();
    s.DopplerMode = ui->DopplerModeCombo->currentIndex();
    s.DopplerStep = ui->DopplerStepSpin->value();
    // Called last, because it closes the dialog and emits accepted(); whoever reacts to that
    // already sees the new settings.
    QDialog::accept();
}
