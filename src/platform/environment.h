// The environment variables that a program was started with.
// It is a value, so that a test can give each run drives of its own.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <string_view>

namespace quill {

struct Environment {
  std::map<std::string, std::string, std::less<>> variables;

  // Empty when the variable is not set.
  std::string Get(std::string_view name) const {
    const auto found = variables.find(name);
    return found == variables.end() ? std::string() : found->second;
  }
};

}  // namespace quill
