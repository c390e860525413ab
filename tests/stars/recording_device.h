// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A paint device that records what is drawn on it instead of rasterising:
// every dot (ellipse) with its pen and brush colour, every line, every text
// with its baseline position. It claims every paint engine feature so that
// QPainter hands each call over unchanged.

#include <QColor>
#include <QLine>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPoint>
#include <QRect>
#include <QString>
#include <vector>

// Stands in for a real paint target so that drawing code can be checked by what it asked for. A
// QPainter opened on RecordingDevice gets its engine from paintEngine(); updateState() keeps the
// current pen and brush, and the draw calls append to the lists in drawing order. Only dots carry
// colours, so a line or text can be checked for place but not for pen. The lists grow until
// Clear().
struct RecordedDot {
    QRect rect;
    QColor pen;
    QColor brush;
    // Differs from QRect::center(), which halves left plus right: for x = 10 and width = 4 this
    // gives 12, center() gives 11.
    QPoint Centre() const { return QPoint(rect.x() + rect.width() / 2, rect.y() + rect.height() / 2); }
};

struct RecordedText {
    QPoint baseline;
    QString text;
};

class RecordingEngine : public QPaintEngine {
public:
    RecordingEngine()
        : QPaintEngine(QPaintEngine::AllFeatures)
    { }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only flagged parts of the state are valid to read, so an unflagged pen or brush keeps its
    // earlier value.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & QPaintEngine::DirtyPen)
            pen = state.pen();
        if (state.state() & QPaintEngine::DirtyBrush)
            brush = state.brush();
    }
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { }
    void drawEllipse(const QRect& r) override { dots.push_back({r, pen.color(), brush.color()}); }
    void drawEllipse(const QRectF& r) override { drawEllipse(r.toRect()); }
    void drawLines(const QLine* l, int n) override { lines.insert(lines.end(), l, l + n); }
    void drawLines(const QLineF* l, int n) override
    {
        for (int i = 0; i < n; ++i)
            lines.push_back(l[i].toLine());
    }
    void drawTextItem(const QPointF& p, const QTextItem& item) override { texts.push_back({p.toPoint(), item.text()}); }

    // The pen and brush stay, since a painter still active reports only changes and would not send
    // them again.
    void Clear()
    {
        dots.clear();
        lines.clear();
        texts.clear();
    }

    QPen pen;
    QBrush brush;
    std::vector<RecordedDot> dots;
    std::vector<QLine> lines;
    std::vector<RecordedText> texts;
};

class RecordingDevice : public QPaintDevice {
public:
    RecordingDevice(int width = 1600, int height = 800)
        : width_(width),
          height_(height)
    { }
    ~RecordingDevice() override = default;
    QPaintEngine* paintEngine() const override { return &engine; }
    // Mutable because the const paintEngine() must hand out a non-const pointer.
    mutable RecordingEngine engine;

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth: return width_;
        case PdmHeight: return height_;
        // Pixels to millimetres at 96 dpi, multiplying first to keep precision: 1600 * 254 / 960 =
        // 423.
        case PdmWidthMM: return width_ * 254 / 960;
        case PdmHeightMM: return height_ * 254 / 960;
        case PdmNumColors: return 0x7fffffff;
        case PdmDepth: return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 96;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return static_cast<int>(devicePixelRatioFScale());
        default: return 0;
        }
    }

private:
    int width_, height_;
};
