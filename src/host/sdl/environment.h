#pragma once
#include <string>

namespace flonk {

// The value of the environment variable `name`; empty when it is unset.
std::string EnvironmentVariable(const char* name);

}  // namespace flonk
