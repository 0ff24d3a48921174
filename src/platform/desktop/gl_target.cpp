/*
 * Keeps the renderer's picture in renderbuffers behind one or two framebuffers and moves it
 * between them with blits. Resize has to come first, because the other calls use the names and
 * sizes it stores. A frame then runs through BindForDrawing, Resolve and finally Present or
 * ReadPixels; those last two read the resolve framebuffer, so with multisampling they would miss
 * the new frame if Resolve were left out. Functions that switch framebuffers for their own work
 * end with framebuffer 0 bound, so drawing into the target again needs another BindForDrawing.
 */
#include "platform/desktop/gl_target.h"

#include <algorithm>
#include <cstring>

namespace rt {

GlTarget::~GlTarget() {
    Release();
}

void GlTarget::Release() {
    // Names of 0 are skipped by the driver.
    GLuint framebuffers[] = {drawFramebuffer_, resolveFramebuffer_};
    GLuint renderbuffers[] = {colorBuffer_, depthBuffer_, resolveColor_};
    // Each rebuild in Resize makes the resolve pair, with or without multisampling, so its names
    // tell whether there is anything to delete. A target that was never resized makes no GL call
    // here.
    if (resolveFramebuffer_) gl::glDeleteFramebuffers(2, framebuffers);
    if (resolveColor_) gl::glDeleteRenderbuffers(3, renderbuffers);
    // Resize fills the draw framebuffer only when multisampling, so an old name left here would
    // send BindForDrawing to a deleted framebuffer.
    drawFramebuffer_ = colorBuffer_ = depthBuffer_ = resolveFramebuffer_ = resolveColor_ = 0;
}

namespace {

GLuint Renderbuffer(GLenum format, int samples, int width, int height) {
    GLuint id = 0;
    gl::glGenRenderbuffers(1, &id);
    gl::glBindRenderbuffer(GL_RENDERBUFFER, id);
    gl::glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, format, width, height);
    return id;
}

// Attaches the colour and (when not 0) depth buffers to `framebuffer`; false when the driver
// refuses the result.
bool Attach(GLuint framebuffer, GLuint color, GLuint depth) {
    gl::glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    gl::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, color);
    if (depth)
        gl::glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, depth);
    return gl::glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

}  // namespace

bool GlTarget::Resize(int width, int height, int samples) {
    width = std::max(width, 1);
    height = std::max(height, 1);
    // Counts of 0 and 1 both become 0, so changing between them rebuilds nothing. The initial
    // samples_ of -1 matches no count, so the first call builds.
    samples = samples > 1 ? samples : 0;
    if (width == width_ && height == height_ && samples == samples_) return true;
    Release();
    width_ = width;
    height_ = height;
    samples_ = samples;
    depthBuffer_ = Renderbuffer(GL_DEPTH_COMPONENT24, samples, width, height);
    resolveColor_ = Renderbuffer(GL_RGBA8, 0, width, height);
    gl::glGenFramebuffers(1, &resolveFramebuffer_);
    // Depth goes to the framebuffer that is drawn into: attachments must agree in sample count, so
    // a 4-sample depth buffer cannot join the single-sample colour.
    bool ok = Attach(resolveFramebuffer_, resolveColor_, samples > 0 ? 0 : depthBuffer_);
    if (samples > 0) {
        colorBuffer_ = Renderbuffer(GL_RGBA8, samples, width, height);
        gl::glGenFramebuffers(1, &drawFramebuffer_);
        ok = Attach(drawFramebuffer_, colorBuffer_, depthBuffer_) && ok;
    }
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return ok;
}

void GlTarget::BindForDrawing() const {
    gl::glBindFramebuffer(GL_FRAMEBUFFER,
                          drawFramebuffer_ ? drawFramebuffer_ : resolveFramebuffer_);
}

void GlTarget::Resolve() const {
    if (!drawFramebuffer_) return;  // drawn straight into the plain picture
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, drawFramebuffer_);
    gl::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, resolveFramebuffer_);
    // A multisample resolve requires equal source and destination sizes; scaling to the window is
    // left to Present.
    gl::glBlitFramebuffer(0, 0, width_, height_, 0, 0, width_, height_, GL_COLOR_BUFFER_BIT,
                          GL_NEAREST);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

void GlTarget::Present(int windowWidth, int windowHeight) const {
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    gl::glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    gl::glBlitFramebuffer(0, 0, width_, height_, 0, 0, windowWidth, windowHeight,
                          GL_COLOR_BUFFER_BIT, GL_LINEAR);
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::vector<uint8_t> GlTarget::ReadPixels() const {
    const size_t row = static_cast<size_t>(width_) * 4;
    std::vector<uint8_t> bottomUp(row * static_cast<size_t>(height_));
    gl::glBindFramebuffer(GL_READ_FRAMEBUFFER, resolveFramebuffer_);
    gl::glPixelStorei(GL_PACK_ALIGNMENT, 1);
    gl::glReadPixels(0, 0, width_, height_, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    gl::glBindFramebuffer(GL_FRAMEBUFFER, 0);
    std::vector<uint8_t> topDown(bottomUp.size());
    // GL returns the bottom row first: with a height of 3, output rows 0, 1, 2 come from rows 2,
    // 1, 0.
    for (int y = 0; y < height_; ++y)
        std::memcpy(&topDown[static_cast<size_t>(y) * row],
                    &bottomUp[static_cast<size_t>(height_ - 1 - y) * row], row);
    return topDown;
}

}  // namespace rt
