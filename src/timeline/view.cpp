#include "timeline/view.hpp"

#include <cmath>
#include <unordered_map>

namespace tolva {
namespace {

/// How far outlines, shadows and soft edges may reach beyond a figure's box.
constexpr double hairline = 4;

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

}  // namespace

void View::look_at(const Clip& clip, Sight sight) {
  const Symbol& symbol = clip.symbol();
  if (!clip.visible() || (symbol.unseen_until_wired && clip.wires().empty())) return;
  const Pose pose = clip.pose();
  sight.opacity *= pose.opacity;
  if (sight.opacity <= 0 || pose.scale <= 0) return;
  sight.transform = sight.transform * posed(clip, pose);
  sight.progress *= pose.progress;
  if (clip.takes_pointer()) sight.mood = clip.stage().mood_of(clip);
  if (symbol.figure) {
    sight.id = clip.id();
    sight.clip = &clip;
    sight.box = sight.transform(symbol.figure->box);
    if (symbol.figure->covers && sight.opacity == 1 && sight.box.contains(stage_box))
      sights_.clear();
    sights_.push_back(sight);
  }
  for (const auto& child : clip.children()) look_at(*child, sight);
}

Rect View::update(Stage& stage) {
  sights_.swap(before_);
  sights_.clear();
  look_at(stage.top(), {.opacity = 1, .mood = Mood::asleep, .progress = 1});

  Rect changed = stage.take_invalid();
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
        changed = changed | sight.box;
      }
    }
    for (const auto& [id, old] : unmatched) changed = changed | old->box;
  }
  return changed.empty() ? Rect{} : changed.inset(-hairline) & stage_box;
}

void View::paint(Painter& painter, Rect region) const {
  for (const Sight& sight : sights_) {
    const Drawing& draw = sight.clip->symbol().figure->draw;
    if (!draw || !sight.box.inset(-hairline).overlaps(region)) continue;
    painter.pose(sight.transform, sight.opacity);
    draw(painter, {*sight.clip, sight.mood, sight.progress});
  }
}

}  // namespace tolva
