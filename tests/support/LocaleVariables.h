#pragma once

#include <optional>
#include <string>

namespace quillmere::test {

// Clears LC_ALL, LC_MESSAGES and LANG for the life of the object and puts
// the old values back afterwards, so a test decides the system language.
class LocaleVariables {
 public:
  LocaleVariables();
  ~LocaleVariables();
  LocaleVariables(const LocaleVariables&) = delete;
  LocaleVariables& operator=(const LocaleVariables&) = delete;

  static void set(const char* name, const char* value);

 private:
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  std::optional<std::string> m_saved[3];
};

}  // namespace quillmere::test
