// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The keys of the time panel and of the map/globes switch.

class QWidget;
namespace Ui {
class MainWindow;
}

// Gives each time control and the view switch its key: pressing it is a press
// of the button, so the button's own slot does the work. The tooltips in the
// form name the same keys.
void InstallShortcuts(QWidget& window, Ui::MainWindow* ui);
