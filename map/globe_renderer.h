#pragma once
// Offscreen OpenGL renderer of the map wrapped on a globe.

class QImage;
class QPixmap;

class GlobeRenderer {
public:
    GlobeRenderer();
    ~GlobeRenderer();
    // False when the context or the surface could not be made; draws then
    // leave their target unchanged.
    bool IsUsable() const;
    // Renders texture on a globe centred on (latitude, longitude) into
    // target, which keeps its size.
    void DrawGlobe(QPixmap* texture, QImage* target, float latitude, float longitude);
};
