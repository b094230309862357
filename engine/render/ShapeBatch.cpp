/*
 * Collects shapes as triangles in one vertex list and draws them together, in the order added.
 * Quad() expands to six vertices and passes them to Triangles(), which writes the whole style into
 * each vertex; Flush() uploads the list and makes one draw call. The matrix and the two textures
 * apply to a whole batch, so changing them flushes first. Initialize() has to succeed before
 * anything is drawn, and a last Flush() is needed for the final shapes. Blending and depth state
 * are not set here, so soft edges depend on what the caller has set.
 */
#include "engine/render/ShapeBatch.h"

#include <epoxy/gl.h>

#include <cmath>
#include <cstddef>

#include "engine/render/GlProgram.h"

namespace engine {

namespace {
// Style values travel in the vertices rather than in uniforms, so shapes of different kinds and
// colours can share a draw call. The flat outputs are not interpolated, which works because the
// vertices of a shape carry equal values. The clip position is taken before the matrix is applied,
// in the same units as the clip rectangle.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec3 aPos;
layout(location = 1) in vec3 aUV;
layout(location = 2) in vec2 aLocal;
layout(location = 3) in vec4 aColor;
layout(location = 4) in vec4 aShape;
layout(location = 5) in vec4 aFill;
layout(location = 6) in vec4 aClip;
uniform mat4 uMatrix;
out vec2 vUV;
flat out float vLayer;
out vec2 vClipPos;
flat out vec4 vClip;
out vec2 vLocal;
out vec4 vColor;
flat out vec4 vShape;
flat out vec4 vFill;
void main() {
    vUV = aUV.xy;
    vLayer = aUV.z;
    vClipPos = aPos.xy;
    vClip = aClip;
    vLocal = aLocal;
    vColor = aColor;
    vShape = aShape;
    vFill = aFill;
    gl_Position = uMatrix * vec4(aPos, 1.0);
}
)";

// vShape: kind, then per kind: rounded rect (half width, half height, radius) in the units of vUV;
// ring (thickness). vFill: enabled, amount, start angle, direction (1 clockwise).
const char* kFragment = R"(#version 330 core
in vec2 vUV;
flat in float vLayer;
in vec2 vClipPos;
flat in vec4 vClip;
in vec2 vLocal;
in vec4 vColor;
flat in vec4 vShape;
flat in vec4 vFill;
uniform sampler2DArray uGlyphs;
uniform sampler2D uImage;
out vec4 oColor;
float edge(float d) {
    float w = max(fwidth(d), 1e-5);
    return clamp(0.5 - d / w, 0.0, 1.0);
}
void main() {
    // Masks clip in the units the vertices are given in (screen pixels, or a world panel's own).
    if (vClipPos.x < vClip.x || vClipPos.y < vClip.y || vClipPos.x > vClip.z || vClipPos.y > vClip.w) discard;
    int kind = int(vShape.x + 0.5);
    float coverage = 1.0;
    vec4 texel = vec4(1.0);
    if (kind == 7) {
        texel = texture(uImage, vUV);
    } else if (kind == 1) {
        coverage = texture(uGlyphs, vec3(vUV, vLayer)).r;
    } else if (kind == 2) {
        vec2 halfSize = vShape.yz;
        float r = min(vShape.w, min(halfSize.x, halfSize.y));
        vec2 q = abs(vUV) - halfSize + vec2(r);
        float d = length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - r;
        coverage = edge(d);
    } else if (kind == 3) {
        float len = length(vLocal);
        coverage = edge(len - 1.0);
    } else if (kind == 4) {
        float len = length(vLocal);
        float inner = 1.0 - vShape.y;
        coverage = edge(len - 1.0) * edge(inner - len);
    } else if (kind == 5 || kind == 6) {
        // Into the shape's own frame: a quarter turn per step of direction.
        vec2 p = vLocal;
        int turns = int(vShape.y + 0.5);
        for (int i = 0; i < turns; ++i) p = vec2(-p.y, p.x);
        float d;
        if (kind == 5) {
            d = max((2.0 * abs(p.x) + p.y - 1.0) / 2.2360680, -1.0 - p.y);
        } else {
            float shaft = max(abs(p.y) - 0.3, max(-1.0 - p.x, p.x - 0.05));
            float head = max((abs(p.y) + p.x - 1.0) / 1.4142136, -p.x);
            d = min(shaft, head);
        }
        coverage = edge(d);
    }
    if (vFill.x > 0.5) {
        // Angle from straight up, growing in the fill direction, in turns.
        float a = atan(vLocal.x, vLocal.y) - vFill.z;
        if (vFill.w < 0.5) a = -a;
        float turns = fract(a / 6.28318530718 + 1.0);
        if (turns > vFill.y) coverage = 0.0;
    }
    float alpha = vColor.a * coverage * texel.a;
    if (alpha <= 0.0) discard;
    oColor = vec4(vColor.rgb * texel.rgb, alpha);
}
)";
}  // namespace

// Each name stays 0 until Initialize() creates it, so a batch that was never or only partly set up
// deletes just what it has.
ShapeBatch::~ShapeBatch() {
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
    if (whiteTexture_) glDeleteTextures(1, &whiteTexture_);
    if (whiteImage_) glDeleteTextures(1, &whiteImage_);
}

bool ShapeBatch::Initialize(std::string* error) {
    program_ = CompileGlProgram(kVertex, kFragment, error);
    // A failed compile leaves before any buffer or texture is made.
    if (!program_) return false;
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // The indices and sizes below must agree with the layout locations in kVertex and the arrays
    // in Vertex. The vertex array remembers them together with the buffer, so Flush() only has to
    // bind it.
    auto attrib = [](GLuint index, GLint size, size_t offset) {
        glEnableVertexAttribArray(index);
        glVertexAttribPointer(index, size, GL_FLOAT, GL_FALSE, sizeof(Vertex),
                              reinterpret_cast<const void*>(offset));
    };
    attrib(0, 3, offsetof(Vertex, pos));
    attrib(1, 3, offsetof(Vertex, uv));
    attrib(2, 2, offsetof(Vertex, local));
    attrib(3, 4, offsetof(Vertex, color));
    attrib(4, 4, offsetof(Vertex, shape));
    attrib(5, 4, offsetof(Vertex, fill));
    attrib(6, 4, offsetof(Vertex, clip));
    glBindVertexArray(0);

    // One white texel stands in when no texture is set: a glyph then has full coverage, and an
    // image shows its plain colour.
    const unsigned char white = 255;
    glGenTextures(1, &whiteTexture_);
    glBindTexture(GL_TEXTURE_2D_ARRAY, whiteTexture_);
    // One-byte texels are tightly packed, while the default expects rows aligned to four bytes.
    // The setting stays in the context afterwards.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage3D(GL_TEXTURE_2D_ARRAY, 0, GL_R8, 1, 1, 1, 0, GL_RED, GL_UNSIGNED_BYTE, &white);
    // The default minifying filter needs mipmaps; with this single level the texture would be
    // incomplete without the change.
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D_ARRAY, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    const unsigned char whiteRgba[4] = {255, 255, 255, 255};
    glGenTextures(1, &whiteImage_);
    glBindTexture(GL_TEXTURE_2D, whiteImage_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, whiteRgba);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);
    return true;
}

void ShapeBatch::Begin(const Matrix4x4& matrix, unsigned glyphTexture) {
    // Waiting vertices belong to the old matrix and must be drawn before it is replaced. The image
    // texture is not reset and carries over into the new run.
    Flush();
    matrix_ = matrix;
    texture_ = glyphTexture;
}

void ShapeBatch::SetGlyphTexture(unsigned texture) {
    // Setting the same texture again keeps the batch together.
    if (texture == texture_) return;
    Flush();
    texture_ = texture;
}

void ShapeBatch::SetImageTexture(unsigned texture) {
    if (texture == image_) return;
    Flush();
    image_ = texture;
}

void ShapeBatch::Quad(const Vector3 corners[4], const Style& s, const Vector2 uv[4]) {
    static const Vector2 kUnit[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Two triangles sharing the diagonal from corner 0 to corner 2, both with the winding of the
    // corners.
    const int order[6] = {0, 1, 2, 0, 2, 3};
    Vector3 p[6];
    Vector2 u[6];
    for (int i = 0; i < 6; ++i) {
        p[i] = corners[order[i]];
        u[i] = kUnit[order[i]];
    }
    // A glyph without uv keeps the 0..1 places and so samples its whole layer.
    if (s.kind == Kind::Glyph && uv) {
        // Glyphs carry atlas coordinates instead of places in a shape.
        for (int i = 0; i < 6; ++i) u[i] = uv[order[i]];
    }
    Triangles(p, u, 6, s);
}

// count must be a multiple of three: the batch is one triangle list, so a leftover vertex would be
// joined with those of the next shape.
void ShapeBatch::Triangles(const Vector3* positions, const Vector2* unit, size_t count, const Style& s) {
    for (size_t i = 0; i < count; ++i) {
        Vertex v{};
        v.pos[0] = positions[i].x;
        v.pos[1] = positions[i].y;
        v.pos[2] = positions[i].z;
        // From 0..1 to -1..1 around the centre, so 0.75 becomes 0.5. The shader's ellipse then
        // ends where the length of this vector is 1.
        Vector2 local{unit[i].x * 2.0f - 1.0f, unit[i].y * 2.0f - 1.0f};
        Vector2 t = local;
        if (s.kind == Kind::Glyph || s.kind == Kind::Texture) {
            t = unit[i];
        } else if (s.kind == Kind::RoundedRect) {
            // Real units keep corners round on quads that are not square. With halfSize 100 x 25
            // and radius 10, the corner is at (100, 25); the shader gets q = (10, 10) and a
            // distance of 14.1 - 10 = 4.1, outside the shape, so the corner is cut off.
            t = {local.x * s.halfSize.x, local.y * s.halfSize.y};
        }
        v.uv[0] = t.x;
        v.uv[1] = t.y;
        v.uv[2] = s.kind == Kind::Glyph ? static_cast<float>(s.layer) : 0.0f;
        if (s.clipped) {
            v.clip[0] = s.clip.xMin();
            v.clip[1] = s.clip.yMin();
            v.clip[2] = s.clip.xMax();
            v.clip[3] = s.clip.yMax();
        } else {
            // Limits close to the largest float let ordinary positions pass the shader's clip
            // test, so it needs no separate switch.
            v.clip[0] = v.clip[1] = -3e38f;
            v.clip[2] = v.clip[3] = 3e38f;
        }
        v.local[0] = local.x;
        v.local[1] = local.y;
        v.color[0] = s.color.r;
        v.color[1] = s.color.g;
        v.color[2] = s.color.b;
        v.color[3] = s.color.a;
        // The shader compares this with literal numbers, so the values of Kind and the branches in
        // kFragment must change together. Solid matches no branch and keeps full coverage.
        v.shape[0] = static_cast<float>(static_cast<int>(s.kind));
        // This slot's meaning depends on the kind. Directions are brought into 0..3, negative ones
        // too: -1 gives (-1 + 4) % 4 = 3. The shader turns the point the opposite way to the
        // shape: with direction 1, (1, 0) becomes (0, 1), the triangle's tip, so the tip points
        // right.
        v.shape[1] = s.kind == Kind::Ring       ? s.thickness
                     : (s.kind == Kind::Triangle || s.kind == Kind::Arrow) ? static_cast<float>(((s.direction % 4) + 4) % 4)
                                                : s.halfSize.x;
        v.shape[2] = s.halfSize.y;
        v.shape[3] = s.radius;
        // A full fill skips the angle test. With amount 0.25, start 0 and clockwise, a point
        // straight right of the centre is at 0.25 turns, the last angle kept, so the top right
        // quarter remains.
        v.fill[0] = s.radialFill && s.fillAmount < 1.0f ? 1.0f : 0.0f;
        v.fill[1] = Mathf::Clamp01(s.fillAmount);
        v.fill[2] = s.fillStart;
        v.fill[3] = s.fillClockwise ? 1.0f : 0.0f;
        vertices_.push_back(v);
    }
}

int ShapeBatch::Flush() {
    if (vertices_.empty()) return 0;
    glUseProgram(program_);
    glUniformMatrix4fv(glGetUniformLocation(program_, "uMatrix"), 1, GL_FALSE, matrix_.data());
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D_ARRAY, texture_ ? texture_ : whiteTexture_);
    glUniform1i(glGetUniformLocation(program_, "uGlyphs"), 0);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, image_ ? image_ : whiteImage_);
    glUniform1i(glGetUniformLocation(program_, "uImage"), 1);
    // Leaves unit 0 active, so a texture bound later without choosing a unit does not replace the
    // image on unit 1.
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vao_);
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    // New storage for each flush lets the driver keep the old data for a draw still in progress.
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices_.size() * sizeof(Vertex)),
                 vertices_.data(), GL_STREAM_DRAW);
    glDrawArrays(GL_TRIANGLES, 0, static_cast<GLsizei>(vertices_.size()));
    glBindVertexArray(0);
    vertices_.clear();
    // Counted here because Begin() and the texture setters ignore the returned value.
    ++drawCalls_;
    return 1;
}

}  // namespace engine
