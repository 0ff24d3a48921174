#pragma once
// The offscreen picture the renderer draws into: a multisampled colour and depth target,
// resolved into a plain one that the window shows and screenshots read. Without multisampling
// the plain picture takes the depth buffer and is drawn into directly, saving the copy.

#include <cstdint>
#include <vector>

#include "platform/desktop/gl_api.h"

namespace rt {

class GlTarget {
public:
    GlTarget() = default;
    ~GlTarget();
    GlTarget(const GlTarget&) = delete;
    GlTarget& operator=(const GlTarget&) = delete;

    // (Re)creates the buffers when the size or sample count changes; sizes below 1 become 1,
    // and a count below 2 means no multisampling. Returns false when the driver refuses the
    // framebuffer.
    bool Resize(int width, int height, int samples);
    // Binds the framebuffer to draw into.
    void BindForDrawing() const;
    // Resolves the samples into the plain picture (after the frame is drawn), if there are any.
    void Resolve() const;
    // Copies the resolved picture to the window's framebuffer of the given size.
    void Present(int windowWidth, int windowHeight) const;
    // The resolved picture as RGBA bytes, rows from the top.
    std::vector<uint8_t> ReadPixels() const;
    int Width() const { return width_; }
    int Height() const { return height_; }

private:
    void Release();

    int width_ = 0, height_ = 0, samples_ = -1;
    GLuint drawFramebuffer_ = 0, colorBuffer_ = 0, depthBuffer_ = 0;
    GLuint resolveFramebuffer_ = 0, resolveColor_ = 0;
};

}  // namespace rt
