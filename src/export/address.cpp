// Cleaning and judging addresses.
// What is refused could add a line to the execute file, or mean something to a shell or to rmail.
#include "export/address.h"

#include <algorithm>

#include "platform/bytes.h"
#include "shared/text.h"

namespace quill::out {
namespace {

constexpr size_t kMostWords = 11;

std::string_view AddressAmongWords(std::string_view text) {
  const std::vector<std::string_view> words = SplitWordsQuoted(text, " \t<>");
  if (words.size() > kMostWords) return {};
  const auto last = std::find_if(words.rbegin(), words.rend(),
                                 [](std::string_view word) { return ContainsAny(word, "@!"); });
  return last == words.rend() ? std::string_view() : *last;
}

bool IsHarmless(std::string_view address) {
  return std::ranges::none_of(address, IsControl) && !ContainsAny(address, " `$;|&<>()\\\"") &&
         !address.starts_with('-') && !address.starts_with('/');
}

}  // namespace

Address CleanAddress(std::string_view written) {
  using Verdict = Address::Verdict;
  std::string_view text = Contains(written, ' ') ? AddressAmongWords(written) : written;
  if (text.starts_with('<') && text.ends_with('>')) text = text.substr(1, text.size() - 2);
  if (text == "@LIST@" || text == "@USER@") return {Verdict::kPlaceholder};
  if (text.empty()) return {Verdict::kNone};
  return {IsHarmless(text) ? Verdict::kUsable : Verdict::kUnusable, std::string(text)};
}

}  // namespace quill::out
