// Gets the bare mail address out of what a caller wrote, and judges whether it may be used.
// An address ends up in a command that the neighbour runs, so it must be one harmless word.
#pragma once

#include <string>
#include <string_view>

namespace quill::out {

struct Address {
  enum class Verdict {
    kUsable,
    kPlaceholder,  // "@LIST@" or "@USER@": PC Board's word for "named elsewhere".
    kNone,         // The text holds no address.
    kUnusable,
  };

  Verdict verdict;
  std::string text;

  bool usable() const { return verdict == Verdict::kUsable; }
};

// Takes "Name <user@host>", "user@host (Name)", "<user@host>" and the address alone.
Address CleanAddress(std::string_view written);

}  // namespace quill::out
