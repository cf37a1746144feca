/*
 * Draws the interface over whatever the bound framebuffer holds, with a single shader whose
 * per-vertex mode selects plain colour, atlas icon, computed shape, distance-field text or an
 * outside texture. Init builds the program, vertex layout, icon atlas and a one-pixel white
 * texture. Render then refills the batch from the root canvases, refreshes changed glyph pages,
 * uploads the geometry and issues the batch's draws in order. Texture unit 0 holds icons, 1 glyphs
 * and 2 outside images; Init's sampler values and Render's binds must agree on that.
 */
#include "Platform/Backends/GlInterfaceRenderer.h"

#include <cstddef>

#include <epoxy/gl.h>

#include "Platform/AssetError.h"
#include "Platform/Log.h"
#include "Platform/UI/Canvas.h"
#include "Platform/UI/Text/Font.h"
#include "Platform/UI/Text/FontAtlas.h"

namespace Platform {

namespace {

// Positions arrive in pixels from the lower left corner: on a 1920 wide screen x = 0 becomes -1,
// 960 becomes 0 and 1920 becomes 1. Clip rectangles use the same pixels, because the fragment
// shader compares them with gl_FragCoord. Clip, shape and mode are flat, so a triangle takes them
// from one vertex and its corners must agree.
constexpr const char* kVertexShader = R"(#version 330 core
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aClip;
layout(location = 5) in vec4 aShape;
layout(location = 6) in vec4 aMode;
uniform vec2 uScreen;
out vec2 vUv;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vClip;
flat out vec4 vShape;
flat out vec4 vMode;
void main() {
    gl_Position = vec4(aPosition / uScreen * 2.0 - 1.0, 0.0, 1.0);
    vUv = aUv;
    vLocal = aLocal;
    vColor = aColor;
    vClip = aClip;
    vShape = aShape;
    vMode = aMode;
}
)";

// Output is premultiplied; blending is ONE, ONE_MINUS_SRC_ALPHA.
constexpr const char* kFragmentShader = R"(#version 330 core
in vec2 vUv;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vClip;
flat in vec4 vShape;
flat in vec4 vMode;
uniform sampler2D uIcons;
uniform sampler2D uGlyphs;
uniform sampler2D uTexture;
out vec4 fragColor;

float roundedBox(vec2 p, vec2 halfSize, float r) {
    vec2 q = abs(p) - (halfSize - r);
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
}

void main() {
    if (gl_FragCoord.x < vClip.x || gl_FragCoord.y < vClip.y || gl_FragCoord.x > vClip.z || gl_FragCoord.y > vClip.w)
        discard;
    int mode = int(vMode.x + 0.5);
    vec4 c = vec4(vColor.rgb * vColor.a, vColor.a);
    if (mode == 1) {
        c *= texture(uIcons, vUv);
    } else if (mode == 2) {
        vec2 size = vShape.xy;
        float d = roundedBox((vLocal - 0.5) * size, size * 0.5, vShape.z);
        float cover = clamp(0.5 - d, 0.0, 1.0);
        if (vShape.w > 0.0) cover *= clamp(0.5 + d + vShape.w, 0.0, 1.0);
        c.rgb *= 1.0 + vMode.z * (vLocal.y - 0.5) * 2.0;
        c *= cover;
    } else if (mode == 3) {
        float t = texture(uGlyphs, vUv).r;
        float w = max(fwidth(t) * 0.7, 1.0e-3);
        float fill = smoothstep(0.5 - w, 0.5 + w, t);
        // Light text gets a thin dark rim, so it reads over the bright battle ground.
        float light = dot(vColor.rgb, vec3(0.299, 0.587, 0.114));
        float rim = light > 0.6 ? smoothstep(0.36 - w, 0.36 + w, t) * 0.75 * vColor.a : 0.0;
        vec4 text = c * fill;
        c = text + vec4(vec3(0.04, 0.05, 0.09) * rim, rim) * (1.0 - text.a);
    } else if (mode == 4) {
        c *= texture(uTexture, vUv);
    }
    if (vMode.y > 0.5) {
        float l = dot(c.rgb, vec3(0.299, 0.587, 0.114));
        c.rgb = vec3(l * 0.8);
    }
    fragColor = c;
}
)";

// On failure the shader is already deleted and its handle zeroed, so the caller has just its other
// objects to release. The driver's log is cut to the 1023 characters that fit the buffer.
bool Compile(GLenum kind, const char* source, GLuint& shader, std::string& error) {
    shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return true;
    char log[1024] = {};
    glGetShaderInfoLog(shader, sizeof log, nullptr, log);
    error = std::string("interface shader does not compile: ") + log;
    glDeleteShader(shader);
    shader = 0;
    return false;
}

// Works on the texture bound to the active unit. The minifying filter is the caller's choice
// because a mipmapped one needs a full mip chain; a texture without one would be incomplete and
// could not be sampled properly.
void SetLinearTexture(GLenum minFilter) {
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, static_cast<GLint>(minFilter));
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

} // namespace

// The constructor is private, hence the plain new. When Init fails, the unique_ptr destroys the
// half-built renderer and the destructor frees whatever handles were made so far.
std::unique_ptr<GlInterfaceRenderer> GlInterfaceRenderer::Create(std::string& error) {
    std::unique_ptr<GlInterfaceRenderer> renderer(new GlInterfaceRenderer());
    if (!renderer->Init(error)) return nullptr;
    return renderer;
}

bool GlInterfaceRenderer::Init(std::string& error) {
    GLuint vs = 0, fs = 0;
    if (!Compile(GL_VERTEX_SHADER, kVertexShader, vs, error)) return false;
    if (!Compile(GL_FRAGMENT_SHADER, kFragmentShader, fs, error)) {
        // No program owns the vertex shader yet, so it has to be deleted by hand here.
        glDeleteShader(vs);
        return false;
    }
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // Once linked, the program no longer needs the shader objects; GL frees them when the program
    // that holds them goes.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint linked = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &linked);
    if (!linked) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        error = std::string("interface shader does not link: ") + log;
        // program_ keeps its handle here and is released by the destructor.
        return false;
    }
    // glUniform1i writes to the program in use, so this must come before the sampler values, which
    // stay with the program from then on.
    glUseProgram(program_);
    screenUniform_ = glGetUniformLocation(program_, "uScreen");
    glUniform1i(glGetUniformLocation(program_, "uIcons"), 0);
    glUniform1i(glGetUniformLocation(program_, "uGlyphs"), 1);
    glUniform1i(glGetUniformLocation(program_, "uTexture"), 2);

    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glGenBuffers(1, &ebo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The index buffer binding is part of the vertex array's state, so it must be made while vao_
    // is bound. The attribute pointers below likewise capture the vertex buffer bound at that
    // moment.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const auto stride = static_cast<GLsizei>(sizeof(GlInterfaceVertex));
    auto attribute = [&](GLuint index, GLint count, GLenum type, bool normalized, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, count, type, normalized ? GL_TRUE : GL_FALSE, stride,
                              reinterpret_cast<const void*>(offset));
    };
    attribute(0, 2, GL_FLOAT, false, offsetof(GlInterfaceVertex, position));
    attribute(1, 2, GL_FLOAT, false, offsetof(GlInterfaceVertex, uv));
    attribute(2, 2, GL_FLOAT, false, offsetof(GlInterfaceVertex, local));
    // Colours are four bytes, normalised on the way in, so 255 reaches the shader as 1.0.
    attribute(3, 4, GL_UNSIGNED_BYTE, true, offsetof(GlInterfaceVertex, color));
    attribute(4, 4, GL_FLOAT, false, offsetof(GlInterfaceVertex, clip));
    attribute(5, 4, GL_FLOAT, false, offsetof(GlInterfaceVertex, shape));
    attribute(6, 4, GL_FLOAT, false, offsetof(GlInterfaceVertex, mode));
    glBindVertexArray(0);

    // Icons get their numerals from the bold face; without it they are drawn without.
    std::shared_ptr<const UI::Font> bold;
    // A missing face is not fatal: bold stays null and Build paints the icons without numerals.
    try {
        bold = UI::Font::Load("Fonts/DejaVuSans-Bold");
    } catch (const AssetError& e) {
        Log::Warning("interface icons drawn without numerals: ", e.what());
    }
    icons_.Build(bold.get());
    glGenTextures(1, &iconTexture_);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, icons_.Width(), icons_.Height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 icons_.Pixels().data());
    // Mips are made from the finished upload, so this has to follow glTexImage2D; the trilinear
    // filter below relies on them.
    glGenerateMipmap(GL_TEXTURE_2D);
    SetLinearTexture(GL_LINEAR_MIPMAP_LINEAR);

    // Bound wherever a run has no texture of its kind, so every sampler reads something.
    const uint8_t white[4] = {255, 255, 255, 255};
    glGenTextures(1, &blankTexture_);
    glBindTexture(GL_TEXTURE_2D, blankTexture_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    SetLinearTexture(GL_LINEAR);
    glBindTexture(GL_TEXTURE_2D, 0);
    // GL keeps an error flag until it is read, so one check at the end covers all the object
    // creation above.
    if (const GLenum e = glGetError(); e != GL_NO_ERROR) {
        error = "interface renderer set-up failed: GL error " + std::to_string(e);
        return false;
    }
    return true;
}

// Handles still at zero belong to steps Init did not reach. The GL context must be current here as
// well.
GlInterfaceRenderer::~GlInterfaceRenderer() {
    for (const Page& p : pages_) glDeleteTextures(1, &p.texture);
    if (iconTexture_) glDeleteTextures(1, &iconTexture_);
    if (blankTexture_) glDeleteTextures(1, &blankTexture_);
    if (ebo_) glDeleteBuffers(1, &ebo_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (program_) glDeleteProgram(program_);
}

// Mirrors the shared atlas, one texture per page index, and uploads just the pages whose version
// differs from the one last sent. The texture list grows with the atlas and does not shrink.
void GlInterfaceRenderer::UploadFontPages() {
    const UI::FontAtlas& atlas = UI::FontAtlas::Shared();
    if (atlas.Generation() != atlasGeneration_) {
        // Cleared: every page starts over.
        atlasGeneration_ = atlas.Generation();
        // After a clear a page could reach the same version number again with other glyphs in it,
        // so the stored versions are set to the value that marks a page as not yet uploaded.
        for (Page& p : pages_) p.version = ~uint64_t{0};
    }
    while (pages_.size() < atlas.PageCount()) {
        Page& p = pages_.emplace_back();
        glGenTextures(1, &p.texture);
    }
    // Glyph pages have one byte per pixel. With GL's default alignment of 4, rows whose width is
    // not a multiple of four would be read with padding and come out skewed.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    for (size_t i = 0; i < atlas.PageCount(); ++i) {
        const UI::FontAtlas::Page& page = atlas.GetPage(i);
        Page& p = pages_[i];
        if (p.version == page.Version()) continue;
        glBindTexture(GL_TEXTURE_2D, p.texture);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, page.Width(), page.Height(), 0, GL_RED, GL_UNSIGNED_BYTE,
                     page.Pixels().data());
        SetLinearTexture(GL_LINEAR);
        p.version = page.Version();
    }
}

void GlInterfaceRenderer::Render(int width, int height) {
    // Reset ahead of the early returns, so a frame without area or content reports zero calls.
    drawCalls_ = 0;
    if (width <= 0 || height <= 0) return;
    batch_.Begin({width, height});
    for (const UI::Canvas* canvas : UI::Canvas::RootCanvases()) batch_.Add(canvas->DrawList(), icons_);
    if (batch_.Indices().empty()) return;
    UploadFontPages();

    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const size_t vertexBytes = batch_.Vertices().size() * sizeof(GlInterfaceVertex);
    // Growing to twice the need keeps a slowly growing interface from reallocating each frame:
    // 10,000 bytes reserve 20,000, and later frames up to that size just overwrite the front of
    // the buffer.
    if (vertexBytes > vboBytes_) {
        vboBytes_ = vertexBytes * 2;
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(vertexBytes), batch_.Vertices().data());
    // vao_ is bound by now, so this binding lands in its state.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ebo_);
    const size_t indexBytes = batch_.Indices().size() * sizeof(uint32_t);
    if (indexBytes > eboBytes_) {
        eboBytes_ = indexBytes * 2;
        glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(eboBytes_), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ELEMENT_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(indexBytes), batch_.Indices().data());

    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_SCISSOR_TEST);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // The shader's output is already multiplied by alpha, hence a source factor of one;
    // multiplying again would darken soft edges.
    glBlendFuncSeparate(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glUseProgram(program_);
    glUniform2f(screenUniform_, static_cast<float>(width), static_cast<float>(height));
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, iconTexture_);
    for (const GlInterfaceDraw& draw : batch_.Draws()) {
        if (draw.indexCount == 0) continue;
        glActiveTexture(GL_TEXTURE1);
        // A negative or unknown page falls back to the white texture, so runs without text are
        // valid too.
        const bool hasPage = draw.fontPage >= 0 && static_cast<size_t>(draw.fontPage) < pages_.size();
        glBindTexture(GL_TEXTURE_2D, hasPage ? pages_[static_cast<size_t>(draw.fontPage)].texture : blankTexture_);
        glActiveTexture(GL_TEXTURE2);
        glBindTexture(GL_TEXTURE_2D, draw.texture ? draw.texture : blankTexture_);
        // The last argument is a byte offset into the index buffer: a run starting at index 600
        // begins at byte 2400.
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(draw.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<size_t>(draw.firstIndex) * sizeof(uint32_t)));
        ++drawCalls_;
    }
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    // glClear obeys the depth mask, so leaving it off would keep the next frame's depth clear from
    // working.
    glDepthMask(GL_TRUE);
}

} // namespace Platform
