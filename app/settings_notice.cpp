// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/settings_notice.h"

#include <QMessageBox>
#include <QPointer>
#include <QTimer>

#include "settings/settings_file.h"

const char* const SettingsNoticeName = "SettingsNotice";

namespace {

void Show(QWidget* window, const QString& text)
{
    QMessageBox* box = window->findChild<QMessageBox*>(QLatin1String(SettingsNoticeName), Qt::FindDirectChildrenOnly);
    if (box && box->isVisible()) {
        box->setText(box->text() + QLatin1String("\n\n") + text);
        return;
    }
    box = new QMessageBox(QMessageBox::Warning, QStringLiteral("Settings file"), text, QMessageBox::Ok, window);
    box->setObjectName(QLatin1String(SettingsNoticeName));
    box->setAttribute(Qt::WA_DeleteOnClose);
    box->setWindowModality(Qt::NonModal);
    box->show();
}

}  // namespace

void ShowSettingsNoticesOver(QWidget* window)
{
    const QPointer<QWidget> target(window);
    settings::SetNoticeHandler([target](const QString& text) {
        if (!target)
            return false;
        // After the command that saved has returned, and over a window that
        // is shown (a notice from the start comes before the window is).
        QTimer::singleShot(0, target, [target, text]() {
            if (target)
                Show(target, text);
        });
        return true;
    });
}
