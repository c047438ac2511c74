// How the small letters and the digits are written: the way of the pencil, in the order of school.
#pragma once

#include <vector>

#include "timeline/geometry.hpp"

namespace tolva::scene {

/// The heights of the four lines of a handwriting book. Strokes count upwards from the baseline.
namespace ruling {
inline constexpr double top = 180;
inline constexpr double middle = 100;
inline constexpr double base = 0;
inline constexpr double bottom = -75;
}  // namespace ruling

/// From where the pencil is put down to where it is lifted, in steps short enough to look round.
using Stroke = std::vector<Point>;

/// The strokes of a to z, 0 to 9 or a hyphen, which begin at x = 0. Any other character has none.
std::vector<Stroke> strokes_of(char character);

double length_of(const Stroke& stroke);
/// As much of `stroke` as is there when the pencil has gone `length` along it.
Stroke beginning_of(const Stroke& stroke, double length);

}  // namespace tolva::scene
