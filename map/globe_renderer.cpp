// SPDX-License-Identifier: GPL-3.0-or-later
#include "map/globe_renderer.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

#include <QOffscreenSurface>
#include <QOpenGLBuffer>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <QOpenGLFunctions>
#include <QOpenGLShaderProgram>
#include <QOpenGLTexture>
#include <QOpenGLVertexArrayObject>
#include <QPixmap>
#include <QSurfaceFormat>

#include "map/sphere_mesh.h"

const char* const GlobeVertexShaderSource = "\n"
                                            "    #version 120\n"
                                            "    uniform mat4 projMatrix;\n"
                                            "    uniform mat4 mvMatrix;\n"
                                            "\n"
                                            "    attribute vec4 vertex;\n"
                                            "    attribute vec2 in_texcoord;\n"
                                            "\n"
                                            "    varying vec2 v_texcoord;\n"
                                            "\n"
                                            "    void main() {\n"
                                            "       gl_Position = projMatrix * mvMatrix * vertex;\n"
                                            "       v_texcoord = in_texcoord;\n"
                                            "    }\n";

const char* const GlobeFragmentShaderSource = "\n"
                                              "    #version 120\n"
                                              "    uniform sampler2D texture;\n"
                                              "\n"
                                              "    varying vec2 v_texcoord;\n"
                                              "\n"
                                              "    void main() {\n"
                                              "       gl_FragColor = texture2D(texture, v_texcoord);\n"
                                              "    }\n";

namespace {

const int MeshSlices = 100;
const int MeshStacks = 100;
const float CameraDistanceUnits = 3.0f;
const float CameraApproachUnits = 0.3f;  // the camera ends 2.7 sphere radii from the centre
const float FieldOfViewDeg = 45.0f;
const float NearPlaneUnits = 0.01f;
const float FarPlaneUnits = 100.0f;
const int VertexStrideBytes = static_cast<int>(sizeof(SphereMesh::Vertex));

void SetCameraBack(QMatrix4x4* view)
{
    view->setToIdentity();
    view->translate(0.0f, 0.0f, -CameraDistanceUnits);
}

// Texture rows turned and swizzled at a time: a buffer of a few hundred
// kilobytes in place of a turned copy of the whole picture.
constexpr int UploadBandRows = 32;

// Row y of the opaque RGB32 `image` turned by 180 degrees, as RGBA8888 at
// `to` (width * 4 bytes): texture row y is picture row h - 1 - y, right to
// left.
void TurnedRgbaRow(const QImage& image, int y, uchar* to)
{
    const int w = image.width();
    const QRgb* from = reinterpret_cast<const QRgb*>(image.constScanLine(image.height() - 1 - y)) + (w - 1);
    for (int x = 0; x < w; ++x, --from, to += 4) {
        const QRgb p = *from;
        to[0] = static_cast<uchar>(qRed(p));
        to[1] = static_cast<uchar>(qGreen(p));
        to[2] = static_cast<uchar>(qBlue(p));
        to[3] = 0xff;
    }
}

}  // namespace

double GlobeLongitude(double longitude, int turnPixels, int mapWidth)
{
    if (mapWidth <= 0)
        return longitude;
    // The turned picture shows at a column the content the unturned one has
    // turnPixels columns further west: the globe must look that far east.
    double turned = std::fmod(longitude + turnPixels * (360.0 / mapWidth) + 180.0, 360.0);
    if (turned < 0)
        turned += 360.0;
    return turned - 180.0;
}

GlobeRenderer::GlobeRenderer()
{
    mesh = new SphereMesh(MeshSlices, MeshStacks);
    view = new QMatrix4x4;
    projection = new QMatrix4x4;
    model = new QMatrix4x4;
    SetCameraBack(view);
    Setup();
}

void GlobeRenderer::Setup()
{
    format = new QSurfaceFormat;
    context = new QOpenGLContext;
    context->setFormat(*format);
    if (!context->create())
        return;

    surface = new QOffscreenSurface;
    surface->setFormat(*format);
    surface->create();
    if (!surface->isValid())
        return;

    // Made current this once: the renderer is the program's only GL user and
    // lives on the GUI thread.
    if (!context->makeCurrent(surface))
        return;

    functions = new QOpenGLFunctions(context);
    functions->initializeOpenGLFunctions();
    SetCameraBack(view);

    // Compile or link errors leave the program unlinked; it then draws nothing.
    program = new QOpenGLShaderProgram;
    program->addShaderFromSourceCode(QOpenGLShader::Vertex, GlobeVertexShaderSource);
    program->addShaderFromSourceCode(QOpenGLShader::Fragment, GlobeFragmentShaderSource);
    linked = program->link();
    program->bind();

    vertexArray = new QOpenGLVertexArrayObject;
    if (!vertexArray->isCreated())
        vertexArray->create();
    vertexArray->bind();

    vertexBuffer = new QOpenGLBuffer(QOpenGLBuffer::VertexBuffer);
    vertexBuffer->create();
    vertexBuffer->bind();
    vertexBuffer->allocate(mesh->vertices.data(), static_cast<int>(mesh->vertices.size()) * VertexStrideBytes);
    indexBuffer = new QOpenGLBuffer(QOpenGLBuffer::IndexBuffer);
    indexBuffer->create();
    indexBuffer->bind();
    indexBuffer->allocate(mesh->indices.data(), static_cast<int>(mesh->indices.size() * sizeof(mesh->indices[0])));

    if (linked) {
        program->enableAttributeArray("vertex");
        program->setAttributeBuffer("vertex", GL_FLOAT, 0, 3, VertexStrideBytes);
        program->enableAttributeArray("in_texcoord");
        program->setAttributeBuffer("in_texcoord", GL_FLOAT, 3 * sizeof(float), 2, VertexStrideBytes);
    }

    program->release();
    vertexArray->release();
    usable = true;
}

GlobeRenderer::~GlobeRenderer()
{
    // GL objects go while their context is current; the context and the
    // surface after them.
    const bool current = usable && context->makeCurrent(surface);
    if (current) {
        delete framebuffer;
        delete texture;
        delete vertexArray;
        delete indexBuffer;
        delete vertexBuffer;
        delete program;
    }
    delete functions;
    if (current)
        context->doneCurrent();
    delete context;
    delete surface;
    delete format;
    delete model;
    delete projection;
    delete view;
    delete mesh;
}

bool GlobeRenderer::IsUsable() const
{
    return usable;
}

bool GlobeRenderer::IsProgramLinked() const
{
    return linked;
}

bool GlobeRenderer::DrawGlobe(QPixmap* picture, QImage* targetImage, float latitude, float longitude)
{
    if (!usable || picture == nullptr || picture->isNull() || targetImage == nullptr || targetImage->isNull())
        return false;
    // Nothing else in the program makes a context current; this only guards
    // against a toolkit component that might.
    if (QOpenGLContext::currentContext() != context && !context->makeCurrent(surface))
        return false;

    if ((texture == nullptr || picture->cacheKey() != textureKey) && !Upload(picture->toImage()))
        return false;
    textureKey = picture->cacheKey();
    return Aim(targetImage, latitude, longitude);
}

bool GlobeRenderer::Upload(const QImage& image)
{
    const int w = image.width();
    const int h = image.height();
    if (texture == nullptr || texture->width() != w || texture->height() != h) {
        // New storage only for a new size, not every second in play mode.
        delete texture;
        texture = new QOpenGLTexture(QOpenGLTexture::Target2D);
        texture->setFormat(QOpenGLTexture::RGBA8_UNorm);
        texture->setSize(w, h);
        // The nearest minification filter samples the full-size level
        // only, so no mipmaps are built (they cost half of each draw).
        texture->setMipLevels(1);
        texture->allocateStorage(QOpenGLTexture::RGBA, QOpenGLTexture::UInt8);
        if (!texture->isStorageAllocated()) {
            delete texture;
            texture = nullptr;
            return false;
        }
        texture->setMinificationFilter(QOpenGLTexture::Nearest);
        texture->setMagnificationFilter(QOpenGLTexture::Linear);
    }
    // QOpenGLTexture puts the image's first row at t = 0, where the mesh has
    // its south pole; turning the picture by 180 degrees also puts longitude
    // +180 at u = 0, so a map point (b, l) lies at theta = b, phi = 180 - l.
    // Handed over as RGBA8888, the layout the texture keeps, so the driver
    // converts nothing.
    if (image.format() != QImage::Format_RGB32) {
        const QImage turned = image.convertToFormat(QImage::Format_RGBA8888).mirrored(true, true);
        texture->setData(0, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, turned.constBits());
        return true;
    }
    // An opaque picture (the composed map always is) is swizzled directly,
    // a band of rows at a time.
    std::vector<uchar> band(static_cast<std::size_t>(w) * 4 * UploadBandRows);
    for (int y0 = 0; y0 < h; y0 += UploadBandRows) {
        const int rows = std::min(UploadBandRows, h - y0);
        for (int y = 0; y < rows; ++y)
            TurnedRgbaRow(image, y0 + y, band.data() + static_cast<std::size_t>(y) * w * 4);
        texture->setData(0, y0, 0, w, rows, 1, QOpenGLTexture::RGBA, QOpenGLTexture::UInt8, band.data());
    }
    return true;
}

bool GlobeRenderer::DrawHeldGlobe(QImage* targetImage, float latitude, float longitude)
{
    if (!usable || texture == nullptr || targetImage == nullptr || targetImage->isNull())
        return false;
    if (QOpenGLContext::currentContext() != context && !context->makeCurrent(surface))
        return false;
    return Aim(targetImage, latitude, longitude);
}

bool GlobeRenderer::Holds(const QPixmap& picture) const
{
    return texture != nullptr && !picture.isNull() && picture.cacheKey() == textureKey;
}

void GlobeRenderer::LetGoOfPictures()
{
    if (texture == nullptr && framebuffer == nullptr)
        return;
    if (QOpenGLContext::currentContext() != context && !context->makeCurrent(surface))
        return;
    // The driver keeps the last texture and target it drew with until it
    // draws with others: one draw of a point-sized globe hands them over.
    QImage point(1, 1, QImage::Format_RGB32);
    point.fill(Qt::black);
    QImage pointTarget(1, 1, QImage::Format_ARGB32_Premultiplied);
    if (Upload(point)) {
        target = &pointTarget;
        RenderGlobe();
        target = nullptr;
    }
    delete framebuffer;
    framebuffer = nullptr;
    delete texture;
    texture = nullptr;
    textureKey = 0;
    functions->glFinish();
}

bool GlobeRenderer::Aim(QImage* targetImage, float latitude, float longitude)
{
    target = targetImage;
    SetCameraBack(view);
    QMatrix4x4 approach;
    approach.translate(0.0f, 0.0f, CameraApproachUnits);
    *view = approach * *view;

    model->setToIdentity();
    model->translate(0.0f, 0.0f, 0.0f);
    RotateGlobe(latitude, 0.0f, -0.1f);
    RotateGlobe(static_cast<float>(90.0 - longitude), 0.1f, 0.0f);

    return RenderGlobe();
}

bool GlobeRenderer::RenderGlobe()
{
    if (!usable || target == nullptr || texture == nullptr)
        return false;
    const int width = target->width();
    const int height = target->height();
    if (width <= 0 || height <= 0)
        return false;
    const float aspect = static_cast<float>(width) / static_cast<float>(height);

    if (framebuffer == nullptr || framebuffer->size() != QSize(width, height)) {
        delete framebuffer;
        QOpenGLFramebufferObjectFormat fboFormat;
        fboFormat.setAttachment(QOpenGLFramebufferObject::NoAttachment);
        fboFormat.setTextureTarget(GL_TEXTURE_2D);
        framebuffer = new QOpenGLFramebufferObject(width, height, fboFormat);
    }
    QOpenGLFramebufferObject* fbo = framebuffer;
    if (!fbo->isValid()) {
        // Larger than the implementation allows: the target keeps its picture.
        delete framebuffer;
        framebuffer = nullptr;
        return false;
    }

    functions->glViewport(0, 0, width, height);
    fbo->bind();

    projection->setToIdentity();
    projection->perspective(FieldOfViewDeg, aspect, NearPlaneUnits, FarPlaneUnits);

    functions->glClearColor(0.0f, 0.0f, 0.0f, 0.0f);
    functions->glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    functions->glEnable(GL_DEPTH_TEST);
    functions->glEnable(GL_CULL_FACE);

    vertexArray->bind();
    program->bind();
    if (linked) {
        program->setUniformValue("projMatrix", *projection);
        program->setUniformValue("mvMatrix", *view * *model);
        texture->bind(0);
        program->setUniformValue("texture", 0);
        if (!vertexArray->isCreated()) {
            // Without vertex array objects the layout is set on every draw.
            vertexBuffer->bind();
            indexBuffer->bind();
            program->enableAttributeArray("vertex");
            program->setAttributeBuffer("vertex", GL_FLOAT, 0, 3, VertexStrideBytes);
            program->enableAttributeArray("in_texcoord");
            program->setAttributeBuffer("in_texcoord", GL_FLOAT, 3 * sizeof(float), 2, VertexStrideBytes);
        }
        functions->glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(mesh->indices.size()), GL_UNSIGNED_SHORT, nullptr);
        texture->release(0);
    }

    program->release();
    fbo->release();
    *target = fbo->toImage(true);
    vertexArray->release();
    return true;
}

void GlobeRenderer::RotateGlobe(float angle, float aboutY, float aboutX)
{
    if (aboutY != 0.0f)
        model->rotate(angle, 0.0f, aboutY, 0.0f);
    if (aboutX != 0.0f) {
        QMatrix4x4 turn;
        turn.rotate(angle, -aboutX, 0.0f, 0.0f);
        *model = turn * *model;
    }
}
