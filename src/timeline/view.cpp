#include "timeline/view.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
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
/// How far ahead of a playhead the figures that it will come to are drawn, unseen.
constexpr int most_frames_ahead = 10 * frames_per_second;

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

void View::look_at(const Clip& clip, Sight sight, bool seen, Place place) {
  const Symbol& symbol = clip.symbol();
  if (!clip.visible() || (symbol.unseen_until_wired && clip.wires().empty())) return;
  Pose pose = clip.pose();
  sight.opacity *= pose.opacity;
  // Something that is about to fade or grow in is looked at as it will be when it has.
  seen = seen && sight.opacity > 0 && pose.scale > 0;
  const bool is_transient = pose.scale != 1 || pose.turn != 0 || pose.opacity < 1;
  if (pose.scale <= 0) pose.scale = 1;
  const Transform own = posed(clip, pose);
  sight.transform = sight.transform * own;
  sight.progress *= pose.progress;
  if (clip.takes_pointer()) sight.mood = clip.stage().mood_of(clip);
  // Only the outermost of the holders that are in motion makes a group.
  const bool makes_group = place.group < 0 && seen && is_transient && !clip.children().empty();
  if (makes_group) {
    place = {.group = static_cast<int>(groups_.size())};
    groups_.push_back({.id = clip.id(),
                       .transform = sight.transform,
                       .opacity = sight.opacity,
                       .first = sights_.size(),
                       .end = sights_.size(),
                       .is_in_motion = clip.is_in_motion()});
  } else if (place.group >= 0) {
    place.transform = place.transform * own;
    place.opacity *= pose.opacity;
  }
  look_ahead(clip, sight.transform);
  if (symbol.figure) {
    sight.id = clip.id();
    sight.clip = &clip;
    sight.box = sight.transform(symbol.figure->box);
    if (!seen) {
      unseen_.push_back(sight);
    } else {
      if (symbol.figure->covers && sight.opacity == 1 && sight.box.contains(stage_box)) {
        sights_.clear();
        places_.clear();
        // Nor is what lies under it to be seen soon, so its pictures are not made ahead yet:
        // what comes on unseen under it comes on again once it has gone.
        unseen_.clear();
        for (const Ahead& ahead : ahead_) looking_ahead_.erase(ahead.holder->id());
        ahead_.clear();
        // Of the groups, only the one that holds this figure is left, from here on.
        for (Group& group : groups_) group.first = group.end = 0;
      }
      sights_.push_back(sight);
      places_.push_back(place);
    }
  }
  for (const auto& child : clip.children()) look_at(*child, sight, seen, place);
  if (makes_group) groups_[place.group].end = sights_.size();
}

void View::look_ahead(const Clip& clip, const Transform& transform) {
  const Symbol& symbol = clip.symbol();
  const int now = clip.frame();
  if (symbol.placements.empty() || now >= symbol.length) return;
  // One that waits on its first frame with nothing in sight, as an answer does, shows what comes
  // after it at the touch that starts it.
  const bool waits = now == 1 && clip.children().empty();
  if (!clip.playing() && !waits) return;
  // As far as its next action, which may stop it or send it elsewhere.
  const auto next = symbol.actions.upper_bound(now);
  int until =
      std::min(next != symbol.actions.end() ? next->first : symbol.length, now + most_frames_ahead);
  int from = now + 1;
  if (const auto before = looked_ahead_.find(clip.id());
      before != looked_ahead_.end() && before->second.first <= now) {
    from = std::max(from, before->second.second + 1);
    until = std::max(until, before->second.second);
  }
  looking_ahead_.insert_or_assign(clip.id(), std::pair(now, until));
  // Of what comes later, only what shows as it comes: the rest may never be seen.
  const auto walk = [&](const auto& self, const Symbol& holder, const Transform& at,
                        Span first_frames) -> void {
    for (const Placement& placement : holder.placements) {
      if (!first_frames.contains(placement.frames.first)) continue;
      const Transform there = at * Transform{.shift = placement.position};
      const Symbol& child = *placement.symbol;
      if (child.figure && child.figure->draw) ahead_.push_back({&*child.figure, there, &clip});
      self(self, child, there, {1, 1});
    }
  };
  if (from <= until) walk(walk, symbol, transform, {from, until});
}

/// A group is painted as one while it moves, grows or fades, if its figures lie within it as they
/// did on the frame before, or it has just come in motion, and nothing was painted over them since.
/// One that changes from being painted so to being painted figure by figure is painted all over,
/// for the two ways differ by a fraction of a pixel.
void View::find_whole_groups(Rect invalid) {
  std::unordered_map<std::uint64_t, Before> groups;
  for (Group& group : groups_) {
    if (group.end - group.first < 2) continue;
    std::uint64_t look = group.id;
    const auto mix = [&look](auto value) {
      std::uint64_t bits = 0;
      static_assert(sizeof value <= sizeof bits);
      std::memcpy(&bits, &value, sizeof value);
      look = (look ^ bits) * 0x100000001b3;
    };
    for (std::size_t i = group.first; i < group.end; ++i) {
      const Sight& sight = sights_[i];
      const Place& place = places_[i];
      for (const double figure :
           {place.transform.x_axis.x, place.transform.x_axis.y, place.transform.y_axis.x,
            place.transform.y_axis.y, place.transform.shift.x, place.transform.shift.y,
            place.opacity, sight.progress}) {
        mix(figure);
      }
      mix(sight.id);
      // Which clip and symbol, by where they are.
      mix(reinterpret_cast<std::uintptr_t>(sight.clip));
      mix(reinterpret_cast<std::uintptr_t>(&sight.clip->symbol()));
      mix(sight.mood);
      group.box = group.box | place.transform(sight.clip->symbol().figure->box);
    }
    group.look = look;
    const Rect on_stage = group.transform(group.box);
    if (const auto before = before_groups_.find(group.id); before != before_groups_.end()) {
      const Before& was = before->second;
      const bool moves = was.transform != group.transform || was.opacity != group.opacity;
      group.is_whole = moves && was.look == look && !invalid.overlaps(on_stage);
      if (group.is_whole != was.was_whole) add_change(on_stage);
    } else {
      // Its figures were painted one by one before, even if they have not changed since.
      group.is_whole = group.is_in_motion && !invalid.overlaps(on_stage);
      if (group.is_whole) add_change(on_stage);
    }
    groups.emplace(group.id, Before{look, group.transform, group.opacity, group.is_whole});
  }
  before_groups_.swap(groups);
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
  places_.clear();
  groups_.clear();
  coming_.clear();
  ahead_.clear();
  looked_ahead_.swap(looking_ahead_);
  looking_ahead_.clear();
  look_at(stage.top(), {.opacity = 1, .mood = Mood::asleep, .progress = 1}, true, {});
  for (const Sight& sight : unseen_) {
    if (!unseen_before.contains(sight.id)) coming_.push_back(sight);
  }

  changes_.clear();
  const Rect invalid = stage.take_invalid();
  add_change(invalid);
  find_whole_groups(invalid);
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
  paint(painter, std::span(&region, 1), nullptr);
}

void View::paint(Painter& painter, std::span<const Rect> regions, const SeenIn& seen_in) const {
  Rect all;
  for (const Rect& region : regions) all = all | region;
  std::vector<std::pair<std::size_t, Rect>> solids;
  for (std::size_t i = 0; i < sights_.size(); ++i) {
    if (const Rect solid = solid_part(sights_[i]); solid.overlaps(all))
      solids.emplace_back(i, solid);
  }
  // Whether a solid figure above the `last` sight hides all of `seen`.
  const auto is_hidden = [&](Rect seen, std::size_t last) {
    return std::ranges::any_of(solids, [&](const auto& above) {
      return above.first > last && above.second.contains(seen.inset(-edge_pixel));
    });
  };
  // The regions that something reaching over `reach` is seen in, if any.
  std::vector<std::size_t> seen;
  const auto is_seen = [&](Rect reach, std::size_t last) {
    seen.clear();
    for (std::size_t k = 0; k < regions.size(); ++k) {
      const Rect part = reach & regions[k];
      if (!part.empty() && !is_hidden(part, last)) seen.push_back(k);
    }
    if (seen.empty()) return false;
    if (seen_in) seen_in(seen);
    return true;
  };
  for (std::size_t i = 0; i < sights_.size(); ++i) {
    if (const int group = places_[i].group; group >= 0 && groups_[group].is_whole) {
      const Group& whole = groups_[group];
      if (is_seen(whole.transform(whole.box).inset(-hairline), whole.end - 1)) {
        paint_group(painter, whole);
      }
      i = whole.end - 1;
      continue;
    }
    const Sight& sight = sights_[i];
    const Drawing& draw = sight.clip->symbol().figure->draw;
    if (!draw || !is_seen(sight.box.inset(-hairline), i)) continue;
    painter.pose(sight.transform, sight.opacity);
    draw(painter, {*sight.clip, sight.mood, sight.progress});
  }
}

void View::paint_group(Painter& painter, const Group& group) const {
  const auto members = [&](Painter& on, const Transform& transform, double opacity) {
    for (std::size_t i = group.first; i < group.end; ++i) {
      const Sight& sight = sights_[i];
      if (const Drawing& draw = sight.clip->symbol().figure->draw) {
        on.pose(transform * places_[i].transform, opacity * places_[i].opacity);
        draw(on, {*sight.clip, sight.mood, sight.progress});
      }
    }
  };
  painter.group(group.look, group.box, group.transform, group.opacity, members);
}

void View::forget_foreseen() {
  unseen_.clear();
  looking_ahead_.clear();
  looked_ahead_.clear();
}

void View::foresee(Painter& painter) const {
  for (const Sight& sight : coming_) {
    if (const Drawing& draw = sight.clip->symbol().figure->draw) {
      painter.make_ahead([&](Painter& on) {
        on.pose(sight.transform, 1);
        draw(on, {*sight.clip, sight.mood, sight.progress});
      });
    }
  }
  for (const auto& ahead : ahead_) {
    painter.make_ahead([&](Painter& on) {
      on.pose(ahead.transform, 1);
      ahead.figure->draw(on, {*ahead.holder, Mood::asleep, 1});
    });
  }
}

bool View::hides(Rect region) const {
  return std::ranges::any_of(
      sights_, [&](const Sight& sight) { return solid_part(sight).contains(region); });
}

}  // namespace tolva
