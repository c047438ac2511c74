// Ownership of something that a C library made.
#pragma once

#include <memory>

namespace tolva {

template <auto release>
struct Releaser {
  void operator()(auto* made) const { release(made); }
};

template <class T, auto release>
using Handle = std::unique_ptr<T, Releaser<release>>;

}  // namespace tolva
