/*
 * Turns a list of pieces into one piece, and does the sums that divide a length among them.
 * Measuring hands the whole list to one rule; placing asks the other for boxes and gives them out
 * in order, with staggered arrivals. A length of 0 takes no gap.
 */
#include "scene/sharing.hpp"

#include <numeric>

namespace tolva::scene {
namespace {

/// Things arrive one after another, but the last of them still within a third of a second.
Spot staggered(Spot spot, std::size_t index, std::size_t count) {
  // Four pieces wait 0, 2, 4 and 6 ticks; ten wait 0 to 5, some together. The cap of 8 holds the
  // sum down where arrangements nest.
  const auto later = static_cast<int>(count > 4 ? index * 6 / count : index * 2);
  if (spot.arrival) spot.arrival = std::min(*spot.arrival + later, 8);
  return spot;
}

}  // namespace

Piece arrangement(Pieces pieces, const MeasureAll& measure, const ShareBox& share) {
  const auto all = std::make_shared<const Pieces>(std::move(pieces));
  const auto place = [=](const Spot& spot, const Style& style, Rect box) {
    const Boxes boxes = share(*all, style, box);
    // An empty box is replaced by the whole one, so that a piece that takes no room, such as a
    // drawing, can still fill it.
    for (std::size_t i = 0; i < boxes.size(); ++i) {
      (*all)[i].place(staggered(spot, i, boxes.size()), style, boxes[i].empty() ? box : boxes[i]);
    }
  };
  return {[=](const Style& style, double width) { return measure(*all, style, width); }, place,
          traits_of(*all)};
}

Traits traits_of(const Pieces& pieces) {
  Traits traits;
  for (const Piece& piece : pieces) traits = traits | piece.traits();
  return traits;
}

double total(const Lengths& lengths, double gap) {
  const auto taking_room = std::ranges::count_if(lengths, [](double each) { return each > 0; });
  return std::reduce(lengths.begin(), lengths.end()) +
         gap * static_cast<double>(std::max<std::ptrdiff_t>(taking_room - 1, 0));
}

Lengths fair_widths(std::size_t count, double room, double gap,
                    const std::function<double(std::size_t, double)>& width_within) {
  Lengths widths(count);
  for (std::size_t i = 0; i < count; ++i) widths[i] = width_within(i, room);
  if (total(widths, gap) <= room + 0.5) return widths;

  std::vector<std::size_t> narrowest_first(count);
  std::iota(narrowest_first.begin(), narrowest_first.end(), 0);
  std::ranges::stable_sort(narrowest_first, {}, [&](std::size_t i) { return widths[i]; });
  double left = room - (total(widths, gap) - total(widths, 0));
  // With 300 left after the gaps and wishes of 50, 200 and 250, the shares are 100, 125 and 125,
  // if the second narrows to just its share: what the narrowest leaves goes to the wider ones.
  for (const std::size_t i : narrowest_first) {
    const double share = left / static_cast<double>(count--);
    if (widths[i] > share) widths[i] = width_within(i, share);
    left -= widths[i];
  }
  return widths;
}

bool share_out(Lengths& lengths, double spare, const std::function<bool(std::size_t)>& takes) {
  std::vector<std::size_t> takers;
  for (std::size_t i = 0; i < lengths.size(); ++i) {
    // A length of 0 stays 0, or `total` would count another gap for it.
    if (lengths[i] > 0 && takes(i)) takers.push_back(i);
  }
  for (const std::size_t i : takers) lengths[i] += spare / static_cast<double>(takers.size());
  return !takers.empty();
}

}  // namespace tolva::scene
