/*
 * Compiles a vertex and a fragment shader, links them into one GL program and sets its matrix
 * uniforms. Build keeps a program only when both stages compile and the link succeeds; otherwise
 * the id stays 0. The setters write to whichever program is in use, so Use comes before them.
 */
#include "engine/backends/desktop/gl_program.h"

#include <glm/gtc/type_ptr.hpp>
#include <string>
#include <vector>

#include "engine/core/log.h"

namespace engine::desktop {

namespace {

std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    if (program)
        glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length);
    else
        glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // At least one zeroed byte, so an empty log still reads as an empty C string.
    std::vector<char> text(static_cast<size_t>(length > 0 ? length : 1), '\0');
    if (program)
        glGetProgramInfoLog(object, length, nullptr, text.data());
    else
        glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum kind, const char* source, std::string_view name) {
    GLuint shader = glCreateShader(kind);
    glShaderSource(shader, 1, &source, nullptr);
    glCompileShader(shader);
    GLint ok = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        Debug::LogError("GL: shader " + std::string(name) +
                        (kind == GL_VERTEX_SHADER ? " (vertex)" : " (fragment)") +
                        " does not compile: " + InfoLog(shader, false));
        glDeleteShader(shader);
        return 0;
    }
    return shader;
}

}  // namespace

GlProgram::~GlProgram() {
    Release();
}

// Zeroing the id makes a second call, or one on a program never built, do nothing.
void GlProgram::Release() {
    if (id_) glDeleteProgram(id_);
    id_ = 0;
}

bool GlProgram::Build(std::string_view name, const char* vertexSource, const char* fragmentSource) {
    // The old program goes first, so a failed rebuild leaves valid() false.
    Release();
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, name);
    GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource, name);
    // Tested after both compiles, so errors in both stages are logged in one run.
    if (!vs || !fs) {
        if (vs) glDeleteShader(vs);
        if (fs) glDeleteShader(fs);
        return false;
    }
    GLuint program = glCreateProgram();
    glAttachShader(program, vs);
    glAttachShader(program, fs);
    glLinkProgram(program);
    // The linked program no longer needs these names; GL frees the shaders along with it.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = GL_FALSE;
    glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        Debug::LogError("GL: program " + std::string(name) +
                        " does not link: " + InfoLog(program, true));
        glDeleteProgram(program);
        return false;
    }
    id_ = program;
    return true;
}

// glm stores matrices by column, as GL expects, hence no transpose.
void GlProgram::Set(GLint at, const Matrix4x4& m) {
    glUniformMatrix4fv(at, 1, GL_FALSE, glm::value_ptr(m));
}

void GlProgram::Set(GLint at, const glm::mat3& m) {
    glUniformMatrix3fv(at, 1, GL_FALSE, glm::value_ptr(m));
}

}  // namespace engine::desktop
