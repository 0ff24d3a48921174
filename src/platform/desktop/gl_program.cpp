/*
 * Builds a program in three steps, vertex stage, fragment stage and link, and stops at the first
 * that fails, with the driver's log in `error`. `id_` is set only after a good link, and a failed
 * build deletes the GL objects it made. The setters find their uniform through a map of locations
 * and write to the program in use, so Use has to come before Set.
 */
#include "platform/desktop/gl_program.h"

#include <vector>

namespace rt {

namespace {

std::string InfoLog(GLuint id, bool program) {
    GLint length = 0;
    (program ? gl::glGetProgramiv : gl::glGetShaderiv)(id, GL_INFO_LOG_LENGTH, &length);
    // A length of 0 still gives one zero byte, so a missing log reads as an empty text.
    std::vector<char> text(static_cast<size_t>(length > 1 ? length : 1), '\0');
    if (program)
        gl::glGetProgramInfoLog(id, length, nullptr, text.data());
    else
        gl::glGetShaderInfoLog(id, length, nullptr, text.data());
    return text.data();
}

GLuint Compile(GLenum stage, std::string_view source, std::string& error) {
    GLuint shader = gl::glCreateShader(stage);
    const char* text = source.data();
    // The length is passed along because a string_view need not end in a zero.
    GLint length = static_cast<GLint>(source.size());
    gl::glShaderSource(shader, 1, &text, &length);
    gl::glCompileShader(shader);
    GLint ok = 0;
    gl::glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (ok) return shader;
    error = InfoLog(shader, false);
    gl::glDeleteShader(shader);
    return 0;
}

}  // namespace

GlProgram::GlProgram(std::string_view vertexSource, std::string_view fragmentSource,
                     std::string& error) {
    GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource, error);
    GLuint fs = vs ? Compile(GL_FRAGMENT_SHADER, fragmentSource, error) : 0;
    if (!fs) {
        if (vs) gl::glDeleteShader(vs);
        return;
    }
    GLuint program = gl::glCreateProgram();
    gl::glAttachShader(program, vs);
    gl::glAttachShader(program, fs);
    gl::glLinkProgram(program);
    // The linked program no longer needs its shaders: still attached, they are only marked here
    // and go when the program does.
    gl::glDeleteShader(vs);
    gl::glDeleteShader(fs);
    GLint ok = 0;
    gl::glGetProgramiv(program, GL_LINK_STATUS, &ok);
    if (!ok) {
        error = InfoLog(program, true);
        gl::glDeleteProgram(program);
        return;
    }
    id_ = program;
}

GlProgram::~GlProgram() {
    if (id_) gl::glDeleteProgram(id_);
}

GLint GlProgram::Location(const char* name) {
    auto it = locations_.find(name);
    if (it != locations_.end()) return it->second;
    GLint location = gl::glGetUniformLocation(id_, name);
    // A name the program lacks is kept too, as -1, which glUniform ignores, so the driver is not
    // asked again.
    locations_.emplace(name, location);
    return location;
}

void GlProgram::Set(const char* name, int value) {
    gl::glUniform1i(Location(name), value);
}

void GlProgram::Set(const char* name, float value) {
    gl::glUniform1f(Location(name), value);
}

void GlProgram::Set(const char* name, const Vector3& v) {
    gl::glUniform3f(Location(name), v.x, v.y, v.z);
}

void GlProgram::Set(const char* name, const Color& c) {
    gl::glUniform4f(Location(name), c.r, c.g, c.b, c.a);
}

void GlProgram::Set(const char* name, const Vector4& v) {
    gl::glUniform4f(Location(name), v.x, v.y, v.z, v.w);
}

void GlProgram::Set(const char* name, const Matrix4x4& m) {
    // Sent untransposed, as the first index of `m` is the column, the order GLSL expects.
    gl::glUniformMatrix4fv(Location(name), 1, GL_FALSE, &m.m[0][0]);
}

}  // namespace rt
