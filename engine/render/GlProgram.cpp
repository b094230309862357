/*
 * Turns two shader sources into a linked GL program, passing the first failure's log back through
 * an optional string and deleting the GL objects made up to that point.
 */
#include "engine/render/GlProgram.h"

#include <epoxy/gl.h>

namespace engine {

namespace {
std::string ShaderLog(GLuint shader) {
    GLint length = 0;
    glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &length);
    // GL's length counts the closing null, while the written count does not, so the resize trims
    // it. At least one byte is kept for when there is no log.
    std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
    GLsizei written = 0;
    glGetShaderInfoLog(shader, length, &written, log.data());
    log.resize(static_cast<size_t>(written));
    return log;
}

GLuint Compile(GLenum type, const char* source, std::string* error) {
    GLuint s = glCreateShader(type);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        if (error) *error = (type == GL_VERTEX_SHADER ? "vertex shader: " : "fragment shader: ") + ShaderLog(s);
        glDeleteShader(s);
        return 0;
    }
    return s;
}
}  // namespace

unsigned CompileGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    if (!vs) return 0;
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, error);
    if (!fs) {
        glDeleteShader(vs);
        return 0;
    }
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    // While attached, a shader is only marked for deletion; GL frees it together with the program.
    // Hence both can be given up here whether or not the link worked.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetProgramiv(p, GL_INFO_LOG_LENGTH, &length);
        std::string log(static_cast<size_t>(length > 0 ? length : 1), '\0');
        GLsizei written = 0;
        glGetProgramInfoLog(p, length, &written, log.data());
        log.resize(static_cast<size_t>(written));
        if (error) *error = "link: " + log;
        glDeleteProgram(p);
        return 0;
    }
    return p;
}

}  // namespace engine
