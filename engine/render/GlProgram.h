#pragma once
#include <string>

namespace engine {

// Compiles and links a vertex and a fragment shader; 0 with the driver's log in error on failure.
// Needs the GL context current.
unsigned CompileGlProgram(const char* vertexSource, const char* fragmentSource, std::string* error);

}  // namespace engine
