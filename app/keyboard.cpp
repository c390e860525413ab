// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/keyboard.h"

#include <QAbstractButton>
#include <QKeySequence>
#include <QShortcut>
#include <QWidget>

#include "ui_mainwindow.h"

void InstallShortcuts(QWidget& window, Ui::MainWindow* ui)
{
    // Shortcuts of their own rather than the buttons' shortcut property: a
    // button's setText() replaces that with its mnemonic, and the date and time
    // button is rewritten every second.
    const struct {
        QAbstractButton* button;
        const char* key;
    } keys[] = {
        {ui->TimeAdjustMinMButton, "Ctrl+Left"},
        {ui->TimeAdjustMinPButton, "Ctrl+Right"},
        {ui->TimeAdjustHourMButton, "Ctrl+Shift+Left"},
        {ui->TimeAdjustHourPButton, "Ctrl+Shift+Right"},
        {ui->TimeAdjustDayMButton, "Ctrl+Down"},
        {ui->TimeAdjustDayPButton, "Ctrl+Up"},
        {ui->TimeAdjustWeekMButton, "Ctrl+Shift+Down"},
        {ui->TimeAdjustWeekPButton, "Ctrl+Shift+Up"},
        {ui->TimeAdjustPlayButton, "Ctrl+P"},
        {ui->DateTimeButton, "Ctrl+Home"},
        {ui->ViewModeButton, "Ctrl+G"},
    };
    for (const auto& k : keys) {
        auto* shortcut = new QShortcut(QKeySequence(QString::fromLatin1(k.key)), &window);
        // click(), not animateClick(): each repeat of a held key is a step
        // of its own, at once.
        QObject::connect(shortcut, &QShortcut::activated, k.button, &QAbstractButton::click);
    }
}
