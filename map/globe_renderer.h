// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Offscreen OpenGL renderer of the map wrapped on a globe. It owns its own
// context on an offscreen surface; the context is made current once, in the
// constructor, on the GUI thread, and every draw runs there.

#include <QImage>
#include <QMatrix4x4>

class QOffscreenSurface;
class QOpenGLBuffer;
class QOpenGLContext;
class QOpenGLFramebufferObject;
class QOpenGLFunctions;
class QOpenGLShaderProgram;
class QOpenGLTexture;
class QOpenGLVertexArrayObject;
class QPixmap;
class QSurfaceFormat;
class SphereMesh;

// The two shader sources of the globe program (GLSL 1.20).
extern const char* const GlobeVertexShaderSource;
extern const char* const GlobeFragmentShaderSource;

// The longitude, in degrees, to hand to DrawGlobe so that a station at
// `longitude` faces the camera on a map picture turned `turnPixels` columns
// to the right (source column c shown at (c + turnPixels) mod mapWidth).
// mapWidth > 0 pixels; the result is in [-180, 180).
double GlobeLongitude(double longitude, int turnPixels, int mapWidth);

class GlobeRenderer {
public:
    // Builds the sphere and the matrices and sets up OpenGL; when the context
    // or the surface cannot be made the renderer stays unusable.
    GlobeRenderer();
    ~GlobeRenderer();
    GlobeRenderer(const GlobeRenderer&) = delete;
    GlobeRenderer& operator=(const GlobeRenderer&) = delete;

    // False when the context or the surface could not be made; draws then
    // leave their target unchanged.
    bool IsUsable() const;
    // False when the shader program failed to compile or link (it then draws
    // nothing: the globe renders transparent).
    bool IsProgramLinked() const;

    // Renders texture (an equirectangular world picture, longitude -180 at
    // the left edge, north at the top) on a globe centred on (latitude,
    // longitude), degrees, north up and east to the right, into target,
    // which keeps its size. Outside the globe the result is transparent.
    // A null texture, a null or empty target or an unusable renderer leave
    // target unchanged. Returns true when target holds a new render.
    bool DrawGlobe(QPixmap* texture, QImage* target, float latitude, float longitude);
    // The same with the picture the texture already holds, once the caller
    // has let go of it; false, target unchanged, while it holds none.
    bool DrawHeldGlobe(QImage* target, float latitude, float longitude);
    // True when the texture holds `picture` (the same cache key).
    bool Holds(const QPixmap& picture) const;
    // Lets the texture and the render target go (the map view has its own
    // map again); the next DrawGlobe makes them anew. The context, the
    // program and the sphere stay.
    void LetGoOfPictures();
    // The offscreen render of the current texture and matrices into the
    // current target; true when it was rendered.
    bool RenderGlobe();
    // Turns the model: if aboutY is not 0, post-multiplies by a rotation of
    // angle degrees about (0, aboutY, 0); then, if aboutX is not 0,
    // pre-multiplies by a rotation of angle degrees about (-aboutX, 0, 0).
    void RotateGlobe(float angle, float aboutY, float aboutX);

    const SphereMesh& Mesh() const { return *mesh; }
    const QMatrix4x4& Model() const { return *model; }
    const QMatrix4x4& View() const { return *view; }

private:
    void Setup();
    // image into the texture (made at its size when it has another one);
    // false when the texture cannot be made.
    bool Upload(const QImage& image);
    // Points the camera at (latitude, longitude) and renders into target.
    bool Aim(QImage* target, float latitude, float longitude);

    QImage* target = nullptr;
    SphereMesh* mesh = nullptr;
    QMatrix4x4* view = nullptr;
    QMatrix4x4* projection = nullptr;
    QMatrix4x4* model = nullptr;
    QOpenGLBuffer* vertexBuffer = nullptr;
    QOpenGLBuffer* indexBuffer = nullptr;
    QOpenGLFunctions* functions = nullptr;
    QOpenGLShaderProgram* program = nullptr;
    QOpenGLVertexArrayObject* vertexArray = nullptr;
    QSurfaceFormat* format = nullptr;
    QOffscreenSurface* surface = nullptr;
    QOpenGLContext* context = nullptr;
    QOpenGLTexture* texture = nullptr;
    // The picture the texture holds (QPixmap::cacheKey changes with every
    // change to a picture): both charts of a redraw share one upload.
    qint64 textureKey = 0;
    // Kept while the target size stays the same.
    QOpenGLFramebufferObject* framebuffer = nullptr;

    bool usable = false;
    bool linked = false;
};
