// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_guard.h"

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QCoreApplication>
#include <QObject>
#include <QPointer>
#include <QWidget>

#include <xcb/xcb.h>

namespace {

// A child of the watched window, so it goes with it; a native event filter
// removes itself from the application when destroyed.
class NativeWindowGuard : public QObject, public QAbstractNativeEventFilter {
public:
    explicit NativeWindowGuard(QWidget* window)
        : QObject(window),
          Window(window)
    { }

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) override
    {
        if (eventType != "xcb_generic_event_t" || !Window)
            return false;
        const auto* event = static_cast<const xcb_generic_event_t*>(message);
        // The top bit marks events sent by another client; they count too.
        if ((event->response_type & 0x7f) != XCB_DESTROY_NOTIFY)
            return false;
        const auto* destroyed = reinterpret_cast<const xcb_destroy_notify_event_t*>(event);
        // Qt forgets the id before it destroys a native window itself (when
        // recreating one), so a match is a destruction from outside.
        if (Window->internalWinId() != 0 && destroyed->window == Window->internalWinId())
            QCoreApplication::exit(0);
        return false;
    }

private:
    QPointer<QWidget> Window;
};

}  // namespace

void EndWhenNativeWindowDestroyed(QWidget* window)
{
    if (!window || !QCoreApplication::instance())
        return;
    QCoreApplication::instance()->installNativeEventFilter(new NativeWindowGuard(window));
}
