// How failures travel: a Result holds either a value or the Error that stands in its place.
// The two macros hand an error on to the caller unchanged.
#pragma once

#include <string>
#include <type_traits>
#include <utility>
#include <variant>

namespace quill {

struct Error {
  std::string subject;  // The file or item that the failure is about.
  std::string reason;
  int code = 0;        // The operating system's error number, where there is one.
  bool shown = false;  // The operator has seen it on a screen or in a message of its own.

  std::string Describe() const { return subject.empty() ? reason : subject + ": " + reason; }
};

// The value of a Result that has nothing to tell but success.
struct Done {};

template <class T, class E = Error>
class [[nodiscard]] Result {
 public:
  Result() = default;
  Result(T value) : state_(std::in_place_index<0>, std::move(value)) {}
  Result(E error) : state_(std::in_place_index<1>, std::move(error)) {}

  template <class U, class = std::enable_if_t<std::is_convertible_v<U, T>>>
  Result(U&& value) : state_(std::in_place_index<0>, std::forward<U>(value)) {}

  bool ok() const { return state_.index() == 0; }
  const E& error() const { return std::get<1>(state_); }
  T value_or(T fallback) const { return ok() ? **this : fallback; }

  T& operator*() & { return std::get<0>(state_); }
  const T& operator*() const& { return std::get<0>(state_); }
  T operator*() && { return std::get<0>(std::move(state_)); }
  T* operator->() { return &**this; }
  const T* operator->() const { return &**this; }

 private:
  std::variant<T, E> state_;
};

// `return {};` is success.
using Status = Result<Done>;

// Marks a step whose failure changes nothing, such as tidying up after an earlier failure.
template <class T, class E>
void BestEffort(const Result<T, E>& /*result*/) {}

}  // namespace quill

#define RETURN_IF_ERROR(expression)                                      \
  do {                                                                   \
    if (const auto& quill_outcome = (expression); !quill_outcome.ok()) { \
      return quill_outcome.error();                                      \
    }                                                                    \
  } while (false)

#define ASSIGN_OR_RETURN(target, expression) \
  QUILL_ASSIGN_OR_RETURN(QUILL_JOIN(result_, __LINE__), target, expression)

// NOLINTBEGIN(bugprone-macro-parentheses): two of the arguments are declared here.
#define QUILL_ASSIGN_OR_RETURN(result, target, expression) \
  auto result = (expression);                              \
  if (!result.ok()) {                                      \
    return result.error();                                 \
  }                                                        \
  target = *std::move(result)
// NOLINTEND(bugprone-macro-parentheses)

#define QUILL_JOIN(a, b) QUILL_JOIN_TOKENS(a, b)
#define QUILL_JOIN_TOKENS(a, b) a##b
