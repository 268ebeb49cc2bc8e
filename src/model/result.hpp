#pragma once

#include <string>
#include <utility>
#include <variant>

namespace vel {

// A value or the Dutch message that says why there is none. Operations whose refusals callers tell apart
// carry a structured error instead of the message.
template <class T, class E = std::string>
class Result {
 public:
  Result(T value) : v_(std::in_place_index<0>, std::move(value)) {}
  static Result failure(E error) { return Result(std::in_place_index<1>, std::move(error)); }

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() { return std::get<0>(v_); }
  const T& value() const { return std::get<0>(v_); }
  T& operator*() { return value(); }
  const T& operator*() const { return value(); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  const E& error() const { return std::get<1>(v_); }

 private:
  template <std::size_t I, class U>
  Result(std::in_place_index_t<I> tag, U&& u) : v_(tag, std::forward<U>(u)) {}
  std::variant<T, E> v_;
};

struct Unit {};
using Status = Result<Unit>;
inline Status ok_status() {
  return Unit{};
}
inline Status fail(std::string message) {
  return Status::failure(std::move(message));
}
template <class T>
Result<T> refuse(std::string message) {
  return Result<T>::failure(std::move(message));
}

}  // namespace vel
