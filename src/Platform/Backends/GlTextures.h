#pragma once

namespace Platform {

class RenderTexture;

// The GL objects behind a RenderTexture, made on first use (by whichever of the
// scene renderer and the interface renderer touches it first) and freed with
// the texture's handle. Need the GL context current; 0 when the driver refused.

// The colour texture (RGBA8, sampled linearly, rows bottom-up as GL draws them).
unsigned GlTextureFor(const RenderTexture& texture);
// The framebuffer drawing into it, with its depth buffer; 0 when the driver
// refused it (then nothing is to be drawn, 0 being the window's own).
unsigned GlFramebufferFor(const RenderTexture& texture);

} // namespace Platform
