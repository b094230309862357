/*
 * Gathers the particles of many systems into one float array and draws them with a single
 * instanced call. Initialize must succeed before Draw; it records the instance layout that Draw
 * later fills. Blend and depth state are left to the caller, and particles go out in system order,
 * unsorted.
 */
#include "engine/render/ParticleBatch.h"

#include <epoxy/gl.h>

#include <string>

#include "engine/core/Mathf.h"
#include "engine/render/GlProgram.h"
#include "engine/render/ParticleSystem.h"

namespace engine {

namespace {
// The corner comes from gl_VertexID, so there is no per-vertex buffer; attribute locations 0 and 1
// must match the pointers set in Initialize.
const char* kVertex = R"(#version 330 core
layout(location = 0) in vec4 aCentreSize;  // centre, half size
layout(location = 1) in vec4 aColor;
uniform mat4 uViewProj;
uniform vec3 uRight;
uniform vec3 uUp;
out vec2 vLocal;
out vec4 vColor;
// A strip of two triangles split along the diagonal from the bottom left to the top right, as
// the shape batch cuts its quads: four vertices a particle instead of six.
const vec2 kCorners[4] = vec2[4](vec2(1.0, -1.0), vec2(1.0, 1.0), vec2(-1.0, -1.0), vec2(-1.0, 1.0));
void main() {
    vec2 c = kCorners[gl_VertexID];
    vLocal = c;
    vColor = aColor;
    vec3 p = aCentreSize.xyz + uRight * (c.x * aCentreSize.w) + uUp * (c.y * aCentreSize.w);
    gl_Position = uViewProj * vec4(p, 1.0);
}
)";

const char* kFragment = R"(#version 330 core
in vec2 vLocal;
in vec4 vColor;
out vec4 oColor;
void main() {
    // A round dot with an edge one pixel soft.
    float d = length(vLocal) - 1.0;
    float coverage = clamp(0.5 - d / max(fwidth(d), 1e-5), 0.0, 1.0);
    float alpha = vColor.a * coverage;
    if (alpha <= 0.0) discard;
    oColor = vec4(vColor.rgb, alpha);
}
)";
// Centre (3), half size (1) and colour (4). The stride, the attribute offsets and the values Draw
// appends have to agree with it.
constexpr int kFloats = 8;
}  // namespace

Color ParticleColor(float lifetime, float startLifetime, Color color) {
    // Fade out over the last fifth of the life, as sparks and smoke do.
    if (startLifetime > 0) color.a *= Mathf::Clamp01(lifetime / (startLifetime * 0.2f));
    return color;
}

ParticleBatch::~ParticleBatch() {
    if (program_) glDeleteProgram(program_);
    if (vbo_) glDeleteBuffers(1, &vbo_);
    if (vao_) glDeleteVertexArrays(1, &vao_);
}

bool ParticleBatch::Initialize(std::string* error) {
    program_ = CompileGlProgram(kVertex, kFragment, error);
    if (!program_) return false;
    viewProj_ = glGetUniformLocation(program_, "uViewProj");
    right_ = glGetUniformLocation(program_, "uRight");
    up_ = glGetUniformLocation(program_, "uUp");
    glGenVertexArrays(1, &vao_);
    glGenBuffers(1, &vbo_);
    glBindVertexArray(vao_);
    // Must be bound before the pointer calls, which store the current buffer in the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    const GLsizei stride = kFloats * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 4, GL_FLOAT, GL_FALSE, stride, nullptr);
    // A divisor of 1 advances the attribute once per instance, so the four corners read the same
    // particle.
    glVertexAttribDivisor(0, 1);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(4 * sizeof(float)));
    glVertexAttribDivisor(1, 1);
    glBindVertexArray(0);
    return true;
}

int ParticleBatch::Draw(const std::vector<ParticleSystem*>& systems, const Matrix4x4& viewProj, Vector3 right,
                        Vector3 up) {
    data_.clear();
    for (ParticleSystem* ps : systems) {
        for (const auto& p : ps->particles()) {
            Vector3 c = ps->ParticleWorldPosition(p);
            Color col = ParticleColor(p.lifetime, p.startLifetime, p.color);
            data_.insert(data_.end(), {c.x, c.y, c.z, p.size * 0.5f, col.r, col.g, col.b, col.a});
        }
    }
    if (data_.empty()) return 0;
    glUseProgram(program_);
    glUniformMatrix4fv(viewProj_, 1, GL_FALSE, viewProj.data());
    glUniform3f(right_, right.x, right.y, right.z);
    glUniform3f(up_, up.x, up.y, up.z);
    glBindVertexArray(vao_);
    // The vertex array does not remember this binding, and glBufferData writes to whatever is
    // bound here.
    glBindBuffer(GL_ARRAY_BUFFER, vbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(data_.size() * sizeof(float)), data_.data(), GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(data_.size() / kFloats));
    glBindVertexArray(0);
    return 1;
}

}  // namespace engine
