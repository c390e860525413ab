// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/window_fit.h"

#include <algorithm>

#include <QEvent>
#include <QMainWindow>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

// Works out window and layout sizes for a small screen; FitToScreen applies FitWindow's result to
// a real window, while ContentLayoutWidth is plain arithmetic on the sizes passed in.
WindowFit FitWindow(const QSize& designed, const QRect& available)
{
    WindowFit fit;
    fit.Minimum = designed;
    fit.Size = designed;
    if (available.width() >= designed.width() && available.height() >= designed.height())
        return fit;
    fit.Fits = false;
    fit.Size = designed.boundedTo(available.size());
    // Each direction is cut separately: 1280x720 on an available 1024x768 opens at 1024x720 with a
    // minimum of 512x384.
    fit.Minimum = designed.boundedTo(QSize(available.width() / 2, available.height() / 2));
    return fit;
}

int ContentLayoutWidth(const QSize& viewport, const QSize& contentMinimum, int scrollBarExtentPx)
{
    int width = viewport.width();
    if (viewport.height() < contentMinimum.height())
        width -= scrollBarExtentPx;
    return std::max(width, contentMinimum.width());
}

void FitToScreen(QMainWindow& window, const QSize& designed)
{
    const QScreen* screen = window.screen();
    if (!screen)
        return;
    const QRect available = screen->availableGeometry();
    const WindowFit fit = FitWindow(designed, available);
    if (fit.Fits)
        return;
    // The minimum is lowered first, since Qt would not let resize() go below the old one.
    window.setMinimumSize(fit.Minimum);
    window.resize(fit.Size);
    window.move(available.topLeft());
    window.setWindowState(window.windowState() | Qt::WindowMaximized);
}

namespace {

constexpr int StripPx = 20;  // each latitude strip's width, the hour strip's height
constexpr int PanelGapPx = 4;  // below the hour strip and between panel rows
constexpr int MinGapPx = 4;  // at least this between panels in a row
constexpr int SmallestMapHeightPx = 100;

}  // namespace

CompactLayout LayOutCompact(const QSize& room, const QSize (&frames)[4])
{
    CompactLayout layout;
    const int width = room.width();

    // Rows: as many frames as fit side by side, in their order.
    struct Row {
        int first = 0, count = 0, widthSum = 0, height = 0;
    };
    Row rows[4];
    int rowCount = 0;
    for (int i = 0; i < 4; ++i) {
        Row& row = rows[rowCount > 0 ? rowCount - 1 : 0];
        const int w = frames[i].width();
        const bool fits = rowCount > 0 && row.widthSum + w + (row.count + 2) * MinGapPx <= width;
        if (!fits) {
            rows[rowCount] = Row{i, 0, 0, 0};
            ++rowCount;
        }
        Row& into = rows[rowCount - 1];
        ++into.count;
        into.widthSum += w;
        into.height = std::max(into.height, frames[i].height());
    }
    int panelsHeight = 0;
    for (int r = 0; r < rowCount; ++r)
        panelsHeight += rows[r].height + (r > 0 ? PanelGapPx : 0);

    const int byHeight = room.height() - StripPx - PanelGapPx - panelsHeight;
    const int byWidth = (width - 2 * StripPx) / 2;
    const int mapHeight = std::max(SmallestMapHeightPx, std::min(byHeight, byWidth));
    layout.Map = QSize(2 * mapHeight, mapHeight);

    // The hour strip starts on the map's last row, as at the designed size.
    int top = mapHeight - 1 + StripPx + PanelGapPx + 1;
    for (int r = 0; r < rowCount; ++r) {
        const int gap = (width - rows[r].widthSum) / (rows[r].count + 1);
        int x = 0;
        for (int i = rows[r].first; i < rows[r].first + rows[r].count; ++i) {
            layout.Frames[i] = QRect(QPoint(x + gap, top), frames[i]);
            x = layout.Frames[i].right() + 1;
        }
        top += rows[r].height + PanelGapPx;
    }
    layout.Content = QSize(std::max(width, layout.Map.width() + 2 * StripPx), top - PanelGapPx);
    return layout;
}

TopLevelPlace FitTopLevel(const QRect& frame, const QSize& client, const QSize& minimum, const QRect& available)
{
    const QSize decoration = frame.size() - client;
    TopLevelPlace place;
    place.Client = client.boundedTo(available.size() - decoration).expandedTo(minimum);
    const QSize frameSize = place.Client + decoration;
    QPoint at = frame.topLeft();
    at.setX(std::min(at.x(), available.right() + 1 - frameSize.width()));
    at.setY(std::min(at.y(), available.bottom() + 1 - frameSize.height()));
    at.setX(std::max(at.x(), available.left()));
    at.setY(std::max(at.y(), available.top()));
    place.FrameTopLeft = at;
    return place;
}

namespace {

// Moves the window's children, as they stand, into a scroll area that fills
// the window; the window keeps its look (the area and its content draw no
// background of their own).
void ScrollContent(QWidget* window)
{
    auto* content = new QWidget;
    content->setFixedSize(window->size());
    for (QObject* child : window->children()) {
        if (!child->isWidgetType())
            continue;
        auto* c = static_cast<QWidget*>(child);
        if (c->isWindow())
            continue;
        const bool shown = !c->isHidden();
        const QRect at = c->geometry();
        c->setParent(content);
        c->setGeometry(at);
        c->setVisible(shown);
    }
    auto* scroll = new QScrollArea;
    scroll->setObjectName(QStringLiteral("FittedContent"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidget(content);
    scroll->viewport()->setAutoFillBackground(false);
    content->setAutoFillBackground(false);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(scroll);
    // The layout must not hold the window at the content's size.
    window->setMinimumSize(0, 0);
    scroll->setMinimumSize(200, 120);
}

}  // namespace

TopLevelFit::TopLevelFit(QWidget* main)
    : QObject(main),
      Main(main)
{ }

bool TopLevelFit::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::Show || !watched->isWidgetType())
        return false;
    auto* widget = static_cast<QWidget*>(watched);
    if (!widget->isWindow() || widget == Main || (widget->windowFlags() & Qt::Popup) == Qt::Popup)
        return false;
    const QScreen* screen = widget->screen();
    if (!screen)
        return false;
    const QRect available = screen->availableGeometry();
    const QRect frame = widget->frameGeometry();
    if (available.contains(frame))
        return false;
    // A form of fixed geometries (no layout) cannot shrink: its content
    // goes into a scroll area, which can.
    const QSize room = available.size() - (frame.size() - widget->size());
    const bool tooLarge = widget->width() > room.width() || widget->height() > room.height();
    QSize wanted = widget->size();
    if (tooLarge && !widget->layout()) {
        ScrollContent(widget);
        // Room for the scroll bar across the side that scrolls, so the other
        // side need not.
        const int bar = widget->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, widget);
        if (wanted.height() > room.height())
            wanted.rwidth() += bar;
        if (wanted.width() > room.width())
            wanted.rheight() += bar;
    }
    const QRect wantedFrame(frame.topLeft(), frame.size() + (wanted - widget->size()));
    const TopLevelPlace place =
        FitTopLevel(wantedFrame, wanted, widget->minimumSizeHint().expandedTo(widget->minimumSize()), available);
    if (place.Client != widget->size())
        widget->resize(place.Client);
    widget->move(place.FrameTopLeft);
    return false;
}
