#include "map/globe_renderer.h"
// STUB
GlobeRenderer::GlobeRenderer() {}
GlobeRenderer::~GlobeRenderer() {}
bool GlobeRenderer::IsUsable() const { return false; }
void GlobeRenderer::DrawGlobe(QPixmap*, QImage*, float, float) {}
