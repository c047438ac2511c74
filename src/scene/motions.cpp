/*
 * Builds motions from a length, a function that turns progress t into a Pose, a clock and a delay.
 * The pose functions share the easing curves and wave, and land on their final pose at t = 1. That
 * is usually the resting pose, but glide stays displaced and progress stays at 1. Lookup by name
 * goes through a fixed table, except for pop, which is built by its own function.
 */
#include "scene/motions.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

namespace tolva::scene::motions {
namespace {

using std::numbers::pi;

// Fast at first, then slowing: at t = 0.5 it has already reached 0.875.
double ease_out(double t) {
  return 1 - std::pow(1 - t, 3);
}

double ease_both(double t) {
  return t * t * (3 - 2 * t);
}

/// Swings between -1 and 1, and is exactly 0 at the end.
double wave(double t, int times) {
  // Rounding in pi leaves the sine of whole turns slightly off zero, so the end is set to 0 rather
  // than computed.
  return t < 1 ? std::sin(2 * pi * times * t) : 0;
}

// The pose is a plain function pointer, so the lambdas in the table cannot capture anything.
struct Named {
  std::string_view name;
  int length;
  Pose (*pose)(double);
};

// Keep the size equal to the number of entries: a larger one would add entries with an empty name
// and a null pose.
constexpr std::array<Named, 10> named_motions{{
    {"bounce", 72,
     [](double t) {
       return Pose{.shift = {0, -18 * std::abs(wave(t, 2))}};
     }},
    {"float", 120,
     [](double t) {
       return Pose{.shift = {0, 7 * wave(t, 3)}};
     }},
    {"swim", 144,
     [](double t) {
       return Pose{.shift = {16 * wave(t, 2), 4 * wave(t, 5)}};
     }},
    {"sway", 72, [](double t) { return Pose{.turn = 0.16 * wave(t, 4)}; }},
    {"pulse", 60, [](double t) { return Pose{.scale = 1 + 0.05 * wave(t, 3)}; }},
    {"spin", 48, [](double t) { return Pose{.turn = t < 1 ? 2 * pi * ease_both(t) : 0}; }},
    {"drop", 16,
     [](double t) {
       return Pose{.shift = {0, -70 * (1 - t * t)}, .opacity = ease_out(t)};
     }},
    {"rise", 30,
     [](double t) {
       return Pose{.shift = {0, 50 * (1 - ease_out(t))}, .opacity = ease_out(t)};
     }},
    {"from left", 30,
     [](double t) {
       return Pose{.shift = {-120 * (1 - ease_out(t)), 0}, .opacity = ease_out(t)};
     }},
    {"from right", 30,
     [](double t) {
       return Pose{.shift = {120 * (1 - ease_out(t)), 0}, .opacity = ease_out(t)};
     }},
}};

}  // namespace

Motion arrive(int delay) {
  const auto pose = [](double t) {
    return Pose{.shift = {0, 12 * (1 - ease_out(t))}, .opacity = ease_out(t)};
  };
  // It starts one step in, so that the first things of a slide show on its first frame.
  return {5, pose, Motion::Clock::age, delay - 1, true};
}

Motion pop(Motion::Clock clock) {
  const auto pose = [](double t) {
    // Starts at 0.75, overshoots to 1.075 at t = 0.5, then settles at 1.
    return Pose{.scale = t < 1 ? 0.75 + 0.25 * t + 0.2 * std::sin(pi * t) : 1};
  };
  return {6, pose, clock};
}

Motion shake(Motion::Clock clock) {
  return {12, [](double t) { return Pose{.shift = {9 * (1 - t) * wave(t, 3), 0}}; }, clock};
}

Motion tap(int delay) {
  const auto pose = [](double t) {
    // Two waves folded by abs give four taps, all towards {4, 9}. Opacity is full at t = 1/12, 6
    // ticks in.
    return Pose{.shift = Point{4, 9} * std::abs(wave(t, 2)), .opacity = std::min(1.0, t * 12)};
  };
  return {72, pose, Motion::Clock::age, delay};
}

Motion glide(Point by, int length, int delay) {
  const auto pose = [by](double t) { return Pose{.shift = by * ease_both(t)}; };
  return {length, pose, Motion::Clock::playhead, delay};
}

Motion travel(Point away, int length) {
  const auto pose = [away](double t) { return Pose{.shift = away * (1 - ease_both(t))}; };
  return {length, pose, Motion::Clock::age};
}

Motion hop(int first, int last) {
  const auto pose = [](double t) {
    const double height = t < 1 ? std::sin(pi * t) : 0;
    return Pose{.shift = {0, -8 * height}, .scale = 1 + 0.05 * height, .turn = 0.04 * wave(t, 1)};
  };
  // Frames 10 to 13 give a length of 3, and 10 to 50 are capped at 16. The floor of 1 covers a
  // last that is not after first.
  return {std::clamp(last - first, 1, 16), pose, Motion::Clock::playhead, first - 1};
}

Motion progress(Motion::Clock clock, int length, int delay) {
  return {length, [](double t) { return Pose{.progress = t}; }, clock, delay};
}

std::optional<Motion> named(std::string_view name) {
  if (name == "pop") return pop();
  const auto* found = std::ranges::find(named_motions, name, &Named::name);
  if (found == named_motions.end()) return std::nullopt;
  return Motion{found->length, found->pose};
}

}  // namespace tolva::scene::motions
