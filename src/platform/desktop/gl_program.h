#pragma once
// A linked GLSL program and its uniform locations, looked up once by name.

#include <string>
#include <string_view>
#include <unordered_map>

#include "platform/desktop/gl_api.h"
#include "platform/math/math.h"

namespace rt {

class GlProgram {
public:
    // Compiles and links the two stages; on failure `error` holds the driver's message and
    // the program is not Valid().
    GlProgram(std::string_view vertexSource, std::string_view fragmentSource, std::string& error);
    ~GlProgram();
    GlProgram(const GlProgram&) = delete;
    GlProgram& operator=(const GlProgram&) = delete;

    bool Valid() const { return id_ != 0; }
    // Makes this the current program.
    void Use() const { gl::glUseProgram(id_); }
    // Uniform setters for the current program; unknown names are ignored.
    void Set(const char* name, int value);
    void Set(const char* name, float value);
    void Set(const char* name, const Vector3& value);
    void Set(const char* name, const Color& value);
    void Set(const char* name, const Vector4& value);
    void Set(const char* name, const Matrix4x4& value);

private:
    GLint Location(const char* name);

    GLuint id_ = 0;
    std::unordered_map<std::string, GLint> locations_;
};

}  // namespace rt
