/*
 * Makes the GL objects behind a RenderTexture on first use and hands them to the texture as its
 * handle. Both public functions go through TargetFor, so whichever is called first builds the
 * colour texture, the framebuffer and the optional depth buffer together, and the other finds them
 * ready. A target whose framebuffer was refused is handed over too, marked incomplete, so the
 * failure is not logged again on each call.
 */
#include "Platform/Backends/GlTextures.h"

#include <memory>

#include <epoxy/gl.h>

#include "Platform/Log.h"
#include "Platform/Rendering/RenderTexture.h"

namespace Platform {

namespace {

class GlRenderTarget final : public RenderTexture::BackendHandle {
public:
    // Needs the GL context current. A name still 0 was never made, as with depth when the format
    // is None.
    ~GlRenderTarget() override {
        if (framebuffer) glDeleteFramebuffers(1, &framebuffer);
        if (depth) glDeleteRenderbuffers(1, &depth);
        if (color) glDeleteTextures(1, &color);
    }
    GLuint framebuffer = 0, color = 0, depth = 0;
    bool complete = false;
};

GlRenderTarget* TargetFor(const RenderTexture& texture) {
    // A null handle makes the cast give null as well, so a first use goes on to build.
    if (auto* made = dynamic_cast<GlRenderTarget*>(texture.Handle())) return made;
    auto target = std::make_unique<GlRenderTarget>();
    // The caller may be in the middle of drawing elsewhere, so its framebuffer is remembered and
    // bound again at the end.
    GLint previous = 0;
    glGetIntegerv(GL_FRAMEBUFFER_BINDING, &previous);
    glGenTextures(1, &target->color);
    glBindTexture(GL_TEXTURE_2D, target->color);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture.Width(), texture.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glBindTexture(GL_TEXTURE_2D, 0);
    glGenFramebuffers(1, &target->framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, target->color, 0);
    if (texture.GetDepthFormat() != RenderTexture::DepthFormat::None) {
        glGenRenderbuffers(1, &target->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, target->depth);
        const GLenum format = texture.GetDepthFormat() == RenderTexture::DepthFormat::Depth24 ? GL_DEPTH_COMPONENT24
                                                                                              : GL_DEPTH_COMPONENT16;
        glRenderbufferStorage(GL_RENDERBUFFER, format, texture.Width(), texture.Height());
        glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, target->depth);
        glBindRenderbuffer(GL_RENDERBUFFER, 0);
    }
    target->complete = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    if (target->complete) {
        // A fresh target shows clear, not whatever the driver's memory held.
        glClearColor(0, 0, 0, 0);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    } else {
        Log::Error("render texture ", texture.Width(), " x ", texture.Height(),
                   ": the driver refused its framebuffer; it stays empty");
    }
    glBindFramebuffer(GL_FRAMEBUFFER, static_cast<GLuint>(previous));
    // Taken before the move empties target; from then on the handle owns the object.
    GlRenderTarget* raw = target.get();
    texture.SetHandle(std::move(target));
    return raw;
}

} // namespace

unsigned GlTextureFor(const RenderTexture& texture) { return TargetFor(texture)->color; }

unsigned GlFramebufferFor(const RenderTexture& texture) {
    GlRenderTarget* target = TargetFor(texture);
    return target->complete ? target->framebuffer : 0;
}

} // namespace Platform
