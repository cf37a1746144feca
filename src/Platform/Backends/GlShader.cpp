/*
 * Turns a vertex and a fragment source into a linked GL program, and a refusal by the driver into
 * one readable message. LinkProgram compiles the two stages in turn and stops at the first that
 * fails, so error holds a single cause. Failed objects are deleted on the way out, and their logs
 * have to be read before that.
 */
#include "Platform/Backends/GlShader.h"

#include <vector>

#include <epoxy/gl.h>

namespace Platform::Gl {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // The length counts the closing null, so 1 means an empty log.
    if (length <= 1) return "no log";
    std::vector<char> text(static_cast<size_t>(length));
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    // Reads up to the null, which keeps the terminator out of the string.
    std::string log(text.data());
    while (!log.empty() && (log.back() == '\n' || log.back() == ' ')) log.pop_back();
    return log;
}

GLuint Compile(GLenum stage, const char* source, const std::string& name, std::string& error) {
    const GLuint shader = glCreateShader(stage);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    error = "shader '" + name + "' (" + (stage == GL_VERTEX_SHADER ? "vertex" : "fragment") +
            ") does not compile: " + InfoLog(shader, false);
    glDeleteShader(shader);
    return 0;
}

} // namespace

unsigned LinkProgram(const std::string& name, const char* vertexSource, const char* fragmentSource,
                     std::string& error) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name, error);
    if (!vs) return 0;
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name, error);
    if (!fs) {
        // The vertex stage has compiled but no program holds it yet.
        glDeleteShader(vs);
        return 0;
    }
    const GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // Attached shaders are only flagged for deletion here and go when the program does.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    error = "shader '" + name + "' does not link: " + InfoLog(program, true);
    glDeleteProgram(program);
    return 0;
}

int Uniform(unsigned program, const char* name) { return glGetUniformLocation(program, name); }

} // namespace Platform::Gl
