#include "dialogs/dxstationdialog.h"
#include "ui_dxstationdialog.h"
DxStationDialog::DxStationDialog(QWidget* parent) : QDialog(parent), ui(new Ui::DxStationDialog) { ui->setupUi(this); }
DxStationDialog::~DxStationDialog() { delete ui; }
