#pragma once

namespace vel {

// One visitor made of several lambdas, for std::visit over the canvas's variants.
template <class... F>
struct Overloaded : F... {
  using F::operator()...;
};
template <class... F>
Overloaded(F...) -> Overloaded<F...>;

}  // namespace vel
