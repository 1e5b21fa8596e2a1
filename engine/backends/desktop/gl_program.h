#pragma once
// A linked GLSL program with its uniform locations looked up once.

#include <epoxy/gl.h>

#include <string_view>

#include "engine/core/math.h"

namespace engine::desktop {

class GlProgram {
public:
    GlProgram() = default;
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    // Compiles and links; on failure logs the driver's message and answers false.
    bool Build(std::string_view name, const char* vertexSource, const char* fragmentSource);
    void Release();
    bool valid() const { return id_ != 0; }
    void Use() const { glUseProgram(id_); }

    // -1 when the program has no such (active) uniform; setting -1 is ignored by GL. Look the
    // locations up once after Build: the per-draw setters take them.
    GLint Location(const char* uniform) const { return glGetUniformLocation(id_, uniform); }
    static void Set(GLint at, int value) { glUniform1i(at, value); }
    static void Set(GLint at, float value) { glUniform1f(at, value); }
    static void Set(GLint at, Vector2 v) { glUniform2f(at, v.x, v.y); }
    static void Set(GLint at, Vector3 v) { glUniform3f(at, v.x, v.y, v.z); }
    static void Set(GLint at, Vector4 v) { glUniform4f(at, v.x, v.y, v.z, v.w); }
    static void Set(GLint at, Color c) { glUniform4f(at, c.r, c.g, c.b, c.a); }
    static void Set(GLint at, const Matrix4x4& m);
    static void Set(GLint at, const glm::mat3& m);

private:
    GLuint id_ = 0;
};

}  // namespace engine::desktop
