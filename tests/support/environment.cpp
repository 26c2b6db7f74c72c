#include "environment.h"

#include <cstdlib>

namespace flonk {

// Windows's C runtime has neither setenv nor unsetenv; _putenv_s sets, and an empty value
// removes the variable.
void SetEnvironment(const char* name, const std::string& value) {
#ifdef _WIN32
  _putenv_s(name, value.c_str());
#else
  setenv(name, value.c_str(), 1);
#endif
}

void UnsetEnvironment(const char* name) {
#ifdef _WIN32
  _putenv_s(name, "");
#else
  unsetenv(name);
#endif
}

}  // namespace flonk
