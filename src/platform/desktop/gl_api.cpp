/*
 * Defines the function pointers as null and fills them in list order, stopping at the first one
 * missing, so those after it stay unset.
 */
#include "platform/desktop/gl_api.h"

namespace rt::gl {

#define RT_GL_DEFINE(type, name) type name = nullptr;
RT_GL_FUNCTIONS(RT_GL_DEFINE)
#undef RT_GL_DEFINE

const char* LoadFunctions(void* (*getProcAddress)(const char*)) {
#define RT_GL_LOAD(type, name)                            \
    name = reinterpret_cast<type>(getProcAddress(#name)); \
    if (!name) return #name;
    RT_GL_FUNCTIONS(RT_GL_LOAD)
#undef RT_GL_LOAD
    return nullptr;
}

}  // namespace rt::gl
