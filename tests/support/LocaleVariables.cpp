/*
 * Saves and clears three environment variables, then puts them back on destruction.
 */
#include "support/LocaleVariables.h"

#include <cstdlib>

namespace quillmere::test {

LocaleVariables::LocaleVariables() {
  for (int i = 0; i < 3; ++i) {
    // An unset variable leaves its m_saved slot empty, which tells the destructor to unset it.
    if (const char* value = std::getenv(kNames[i])) m_saved[i] = value;
    ::unsetenv(kNames[i]);
  }
}

LocaleVariables::~LocaleVariables() {
  for (int i = 0; i < 3; ++i) {
    if (m_saved[i])
      ::setenv(kNames[i], m_saved[i]->c_str(), 1);
    else
      ::unsetenv(kNames[i]);
  }
}

void LocaleVariables::set(const char* name, const char* value) {
  ::setenv(name, value, 1);
}

}  // namespace quillmere::test
