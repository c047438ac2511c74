#include "timeline/view.hpp"

#include <algorithm>
#include <cmath>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <utility>

namespace tolva {
namespace {

/// What painting a box costs besides its area, in square units: going through the figures once
/// more, and handing one more box to the screen.
constexpr double cost_of_a_box = 40 * 40;
/// A slide that changes all over is painted in a few large boxes, not in a hundred small ones.
constexpr std::size_t most_boxes = 8;
/// More than a pixel, so that what lies under the edge of a solid figure, which may be shaded
/// there, is painted.
constexpr double edge_pixel = 2;

double cost_of(Rect box) {
  return box.width * box.height + cost_of_a_box;
}

Transform posed(const Clip& clip, const Pose& pose) {
  Transform transform{.shift = clip.position() + pose.shift};
  if (pose.scale == 1 && pose.turn == 0) return transform;
  Point middle = clip.box().centre();
  for (const Clip* above = &clip; above != nullptr; above = above->holder()) {
    middle = middle - above->position();
  }
  const Point axis = Point{std::cos(pose.turn), std::sin(pose.turn)} * pose.scale;
  return transform * Transform{axis, {-axis.y, axis.x}, middle} * Transform{.shift = middle * -1};
}

/// The part of the stage that a figure paints over wholly, as it appears now.
Rect solid_part(const View::Sight& sight) {
  const Rect& solid = sight.clip->symbol().figure->solid;
  const Transform& transform = sight.transform;
  const bool upright = transform.x_axis.y == 0 && transform.y_axis.x == 0 &&
                       transform.x_axis.x > 0 && transform.y_axis.y > 0;
  return sight.opacity == 1 && upright && !solid.empty() ? transform(solid) : Rect{};
}

}  // namespace

void View::look_at(const Clip& clip, Sight sight, bool seen) {
  const Symbol& symbol = clip.symbol();
  if (!clip.visible() || (symbol.unseen_until_wired && clip.wires().empty())) return;
  Pose pose = clip.pose();
  sight.opacity *= pose.opacity;
  // Something that is about to fade or grow in is looked at as it will be when it has.
  seen = seen && sight.opacity > 0 && pose.scale > 0;
  if (pose.scale <= 0) pose.scale = 1;
  sight.transform = sight.transform * posed(clip, pose);
  sight.progress *= pose.progress;
  if (clip.takes_pointer()) sight.mood = clip.stage().mood_of(clip);
  if (symbol.figure) {
    sight.id = clip.id();
    sight.clip = &clip;
    sight.box = sight.transform(symbol.figure->box);
    if (!seen) {
      unseen_.push_back(sight);
    } else {
      if (symbol.figure->covers && sight.opacity == 1 && sight.box.contains(stage_box))
        sights_.clear();
      sights_.push_back(sight);
    }
  }
  for (const auto& child : clip.children()) look_at(*child, sight, seen);
}

/// Joins the box to the one that it saves most to join it to, and the two to a third, and so on,
/// for as long as that saves anything or there are too many boxes.
void View::add_change(Rect box) {
  if (box.empty()) return;
  box = box.inset(-hairline) & stage_box;
  if (box.empty()) return;
  for (;;) {
    auto best = changes_.end();
    double best_saving = changes_.size() < most_boxes ? 0 : -stage_box.width * stage_box.height;
    for (auto other = changes_.begin(); other != changes_.end(); ++other) {
      const double saving = cost_of(box) + cost_of(*other) - cost_of(box | *other);
      if (saving >= best_saving) std::tie(best, best_saving) = std::pair(other, saving);
    }
    if (best == changes_.end()) break;
    box = box | *best;
    changes_.erase(best);
  }
  changes_.push_back(box);
}

Rect View::update(Stage& stage) {
  sights_.swap(before_);
  sights_.clear();
  std::unordered_set<std::uint64_t> unseen_before;
  for (const Sight& sight : unseen_) unseen_before.insert(sight.id);
  unseen_.clear();
  look_at(stage.top(), {.opacity = 1, .mood = Mood::asleep, .progress = 1}, true);
  coming_.clear();
  for (const Sight& sight : unseen_) {
    if (!unseen_before.contains(sight.id)) coming_.push_back(sight);
  }

  changes_.clear();
  add_change(stage.take_invalid());
  if (sights_ != before_) {
    std::unordered_map<std::uint64_t, const Sight*> unmatched;
    for (const Sight& old : before_) unmatched.emplace(old.id, &old);
    const Sight* beneath = before_.data();
    for (const Sight& sight : sights_) {
      const auto old = unmatched.find(sight.id);
      // One that used to lie under the last unchanged figure has changed its depth.
      if (old != unmatched.end() && *old->second == sight && old->second >= beneath) {
        beneath = old->second;
        unmatched.erase(old);
      } else {
        add_change(sight.box);
        // Where it was is painted with where it is, which is mostly next to it.
        if (old != unmatched.end()) {
          add_change(old->second->box);
          unmatched.erase(old);
        }
      }
    }
    for (const auto& [id, old] : unmatched) add_change(old->box);
  }
  Rect changed;
  for (const Rect& box : changes_) changed = changed | box;
  return changed;
}

void View::paint(Painter& painter, Rect region) const {
  std::vector<std::pair<std::size_t, Rect>> solids;
  for (std::size_t i = 0; i < sights_.size(); ++i) {
    if (const Rect solid = solid_part(sights_[i]); solid.overlaps(region))
      solids.emplace_back(i, solid);
  }
  for (std::size_t i = 0; i < sights_.size(); ++i) {
    const Sight& sight = sights_[i];
    const Drawing& draw = sight.clip->symbol().figure->draw;
    const Rect seen = sight.box.inset(-hairline) & region;
    if (!draw || seen.empty()) continue;
    const auto hides_it = [&](const auto& above) {
      return above.first > i && above.second.contains(seen.inset(-edge_pixel));
    };
    if (std::ranges::any_of(solids, hides_it)) continue;
    painter.pose(sight.transform, sight.opacity);
    draw(painter, {*sight.clip, sight.mood, sight.progress});
  }
}

void View::foresee(Painter& painter) const {
  for (const Sight& sight : coming_) {
    if (const Drawing& draw = sight.clip->symbol().figure->draw) {
      painter.pose(sight.transform, 0);
      draw(painter, {*sight.clip, sight.mood, sight.progress});
    }
  }
}

bool View::hides(Rect region) const {
  return std::ranges::any_of(
      sights_, [&](const Sight& sight) { return solid_part(sight).contains(region); });
}

}  // namespace tolva
