// SPDX-License-Identifier: GPL-3.0-or-later
#include "dialogs/overlaysdialog.h"

#include "model/model.h"

#include "dialogs/style_pixmaps.h"
#include "model/overlay_fields.h"
#include "ui_overlaysdialog.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QPalette>
#include <QRadioButton>

OverlaysDialog::OverlaysDialog(Model& state, QWidget* parent)
    : QDialog(parent),
      State(state),
      ui(new Ui::OverlaysDialog)
{
    ui->setupUi(this);
    // The form creates the button box before this field, so the box would take the focus.
    ui->SunCheckbox->setFocus();
    // Fusion, the style on Linux, paints a radio button's checked dot in the
    // Text colour, which the form makes white like the button text: on the
    // white indicator checked and unchecked switches then look alike.
    for (QRadioButton* button : findChildren<QRadioButton*>()) {
        QPalette palette = button->palette();
        for (QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive})
            palette.setColor(group, QPalette::Text, Qt::black);
        button->setPalette(palette);
    }

    for (const OverlayField& f : OverlayFields) {
        if (f.Switch) {
            QAbstractButton* box = findChild<QAbstractButton*>(QLatin1String(f.Widget));
            box->setChecked(State.OverlaySettings.*f.Switch);
        } else {
            // An index outside the items leaves the list without a selection.
            findChild<QComboBox*>(QLatin1String(f.Widget))->setCurrentIndex(State.OverlaySettings.*f.Number);
        }
    }

    // Connected only now, so the values set above trigger nothing.
    for (const OverlayField& f : OverlayFields) {
        if (f.Switch) {
            QAbstractButton* box = findChild<QAbstractButton*>(QLatin1String(f.Widget));
            bool OverlayRecord::*field = f.Switch;
            connect(box, &QAbstractButton::clicked, this,
                    [this, box, field] { State.OverlaySettings.*field = box->isChecked(); });
        } else {
            std::int32_t OverlayRecord::*field = f.Number;
            connect(findChild<QComboBox*>(QLatin1String(f.Widget)), &QComboBox::currentIndexChanged, this,
                    [this, field](int index) { State.OverlaySettings.*field = index; });
        }
    }
}

OverlaysDialog::~OverlaysDialog()
{
    DropStylePixmaps();
    delete ui;
}
