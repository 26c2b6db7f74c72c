#pragma once
// Environment variables set and unset by the tests, the same way on every system.
#include <string>

namespace flonk {

void SetEnvironment(const char* name, const std::string& value);
void UnsetEnvironment(const char* name);

}  // namespace flonk
