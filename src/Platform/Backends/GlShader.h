#pragma once

#include <string>

namespace Platform::Gl {

// Compiles and links a program; 0 and a message naming it, the stage and the
// driver's log when the driver refuses. Needs a current GL context.
unsigned LinkProgram(const std::string& name, const char* vertexSource, const char* fragmentSource, std::string& error);

// The uniform's location, -1 when the program has none by that name (the
// driver drops unused ones, so that is no error).
int Uniform(unsigned program, const char* name);

} // namespace Platform::Gl
