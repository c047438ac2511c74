/*
 * Works out what a pupil could do with the controls of a movie, and where the pointer must go to
 * do it. controls_in collects the wired clips, and moves_of turns one of them into a scribble,
 * drags or a tap, depending on its gestures. Each stroke starts at a point that aim has tested
 * against the stage; if no point will do, there are no moves. After a drag, has_snapped tells from
 * the item's position whether the movie put it somewhere else than the stroke did.
 */
#include "playthrough/moves.hpp"

#include <array>
#include <cmath>

#include "playthrough/layout.hpp"
#include "scene/theme.hpp"

namespace tolva::playthrough {
namespace {

bool is_wired(const Clip& clip, Gesture gesture) {
  return std::ranges::count(clip.wires(), gesture, &Clip::Wire::gesture) > 0;
}

void gather_controls(const Clip& clip, std::vector<const Clip*>& controls) {
  if (!clip.visible()) return;
  if (is_wired(clip, Gesture::click) || is_wired(clip, Gesture::press) ||
      is_wired(clip, Gesture::stage_press)) {
    controls.push_back(&clip);
  }
  // A control may hold further controls, so the search goes on below it.
  for (const auto& child : clip.children()) gather_controls(*child, controls);
}

/// A point of `box`, the middle if it will do, at which the pointer lands on `wanted`.
std::optional<Point> aim(const Stage& stage, Rect box, const Clip* wanted) {
  constexpr std::array shares{0.5, 0.3, 0.7, 0.1, 0.9};
  for (const double down : shares) {
    // The tries go along the middle row first, then along the rows at 0.3, 0.7, 0.1 and 0.9, up to
    // 25 points in all.
    for (const double across : shares) {
      const Point point = box.at(across, down);
      if (stage.target_at(point) == wanted) return point;
    }
  }
  return std::nullopt;
}

Move move_of(const Clip& control, std::string words, Stroke stroke) {
  // The first key stands for the control alone, the second for these words in the present
  // circumstances, so the same drag counts as another move once a holder has stopped at a
  // different frame.
  return {key_of(control), mix(circumstances_of(control), std::hash<std::string>{}(words)),
          furniture_of(control), std::move(words), std::move(stroke)};
}

std::vector<Move> scribble_on(const Clip& pad) {
  const Rect box = pad.box().empty() ? theme::body : pad.box() & theme::body;
  // A pad that does not take the pointer needs a spot where no other clip does, hence the null
  // target.
  const auto from = aim(pad.stage(), box, pad.takes_pointer() ? &pad : nullptr);
  if (!from) return {};
  return {move_of(pad, "a scribble", {*from, box.at(0.55, 0.3), box.at(0.6, 0.7)})};
}

/// The siblings that are named as drop targets are; failing those, any that could be one.
std::vector<const Clip*> targets_for(const Clip& item) {
  std::vector<const Clip*> targets;
  for (const auto& sibling : item.holder()->children()) {
    if (sibling->name().empty() || sibling->takes_pointer() || sibling->box().empty()) continue;
    targets.push_back(sibling.get());
  }
  const auto is_other = [](const Clip* clip) { return !clip->name().starts_with("hit"); };
  // One name that begins with "hit" decides it: of "hit_1" and "shade" only "hit_1" stays, but
  // "shade" by itself would be kept.
  if (!std::ranges::all_of(targets, is_other)) std::erase_if(targets, is_other);
  return targets;
}

/// Which way the item may be carried, as short as may be, to land on no target and no control.
std::optional<Point> way_to_nowhere(const Clip& item, const std::vector<const Clip*>& targets) {
  constexpr double step = 20;
  std::vector<Rect> taken;
  for (const Clip* other : controls_in(*item.holder())) {
    if (other != &item) taken.push_back(other->box());
  }
  for (const Clip* target : targets) {
    if (target->visible()) taken.push_back(target->box());
  }
  const Rect box = item.box();
  std::optional<Point> best;
  // The grid keeps the whole item inside the body, so an item larger than the body gets no way at
  // all.
  for (double y = theme::body.y; y + box.height <= theme::body.bottom(); y += step) {
    for (double x = theme::body.x; x + box.width <= theme::body.right(); x += step) {
      const Point way{x - box.x, y - box.y};
      const double length = std::hypot(way.x, way.y);
      if (length < 2 * step || (best && length >= std::hypot(best->x, best->y))) continue;
      const Rect at = box.moved(way);
      if (std::ranges::none_of(taken, [&](Rect other) { return other.overlaps(at); })) best = way;
    }
  }
  return best;
}

std::vector<Move> drags_of(const Clip& item, Point grip) {
  // A little off the middle, so that being put in place can be told from being left there.
  const Point offset = grip - item.box().centre() + Point{1.5, 1.5};
  const std::vector<const Clip*> targets = targets_for(item);
  std::vector<Move> drags;
  drags.reserve(targets.size() + 1);
  for (const Clip* target : targets) {
    drags.push_back(move_of(item, item.name() + " to " + target->name(),
                            {grip, target->box().centre() + offset}));
  }
  // A pupil also lets go of an item where it belongs nowhere.
  if (const auto way = way_to_nowhere(item, targets); way && !drags.empty()) {
    drags.push_back(move_of(item, item.name() + " to an empty place", {grip, grip + *way}));
    drags.back().lands_nowhere = true;
  }
  // The list is empty when there is no target, and moves_of then falls back to a tap.
  return drags;
}

bool holds(const Clip& outer, const Clip& inner) {
  for (const Clip* clip = &inner; clip != nullptr; clip = clip->holder()) {
    if (clip == &outer) return true;
  }
  return false;
}

/// The cards that a control shows, on the stage; or its whole box, if it has none.
void gather_cards(const Clip& clip, std::vector<Rect>& cards) {
  if (!clip.visible()) return;
  const auto& figure = clip.symbol().figure;
  if (figure && figure->covers) cards.push_back(clip.box());
  for (const auto& child : clip.children()) gather_cards(*child, cards);
}

std::vector<Rect> cards_of(const Clip& control) {
  std::vector<Rect> cards;
  gather_cards(control, cards);
  if (cards.empty()) cards.push_back(control.box());
  return cards;
}

}  // namespace

std::vector<std::pair<const Clip*, const Clip*>> touches_taken(
    const std::vector<const Clip*>& controls) {
  constexpr double step = 12;
  std::vector<std::pair<const Clip*, const Clip*>> taken;
  for (const Clip* shown : controls) {
    if (shown->wires().empty() || !shown->takes_pointer()) continue;
    std::vector<const Clip*> takers;
    for (const Rect card : cards_of(*shown)) {
      // Samples lie 12 apart and start 6 in from the edge: a card 25 high is tried at 6 and 18.
      for (double y = card.y + step / 2; y < card.bottom(); y += step) {
        for (double x = card.x + step / 2; x < card.right(); x += step) {
          const Clip* taker = shown->stage().target_at({x, y});
          if (taker == nullptr || taker->wires().empty() || holds(*shown, *taker) ||
              holds(*taker, *shown) || floats(*taker) || std::ranges::count(takers, taker) > 0) {
            continue;
          }
          // A point on one of the taker's own cards is no fault, as the taker shows a card of its
          // own there.
          const auto on_card = [&](Rect other) { return other.contains(Point{x, y}); };
          if (std::ranges::none_of(cards_of(*taker), on_card)) takers.push_back(taker);
        }
      }
    }
    for (const Clip* taker : takers) taken.emplace_back(taker, shown);
  }
  return taken;
}

std::vector<const Clip*> controls_in(const Clip& movie) {
  std::vector<const Clip*> controls;
  gather_controls(movie, controls);
  return controls;
}

Key circumstances_of(const Clip& control) {
  Key key = mix(key_of(control), control.wires().size());
  for (const Clip* above = control.holder(); above != nullptr; above = above->holder()) {
    // A running holder adds 0 instead of its frame, or the key would change as it plays.
    key = mix(key, above->playing() ? 0 : above->frame());
  }
  return key;
}

std::vector<Move> moves_of(const Clip& control) {
  if (is_wired(control, Gesture::stage_press)) return scribble_on(control);
  const auto point = aim(control.stage(), control.box(), &control);
  if (!point) return {};
  if (is_wired(control, Gesture::press) && is_wired(control, Gesture::release)) {
    if (auto drags = drags_of(control, *point); !drags.empty()) return drags;
  }
  return {move_of(control, name_of(control.placement()), {*point})};
}

bool has_snapped(const Clip& item, Point was_at, const Stroke& stroke) {
  const auto is_at = [&](Point place) {
    const Point gap = item.position() - place;
    return std::hypot(gap.x, gap.y) < 0.01;
  };
  // The stroke needs at least one point. An item that was at 50 and is carried by 201.5 would be
  // left at 251.5: found at 250 it has snapped, found at 50 it has gone back or did not move.
  return !is_at(was_at) && !is_at(was_at + stroke.back() - stroke.front());
}

}  // namespace tolva::playthrough
