/*
 * Judges by their boxes whether the figures on the stage are laid out well. layout_faults checks
 * each text and picture alone for place and size, then has things_among turn the sights into
 * things and compares these pair by pair. Figures that float, or that the pupil has carried off,
 * stay out of that comparison; footer_faults looks at floating ones separately. Only the sights
 * passed in count, so the caller decides whether covered figures take part.
 */
#include "playthrough/layout.hpp"

#include <cmath>

#include "playthrough/identity.hpp"
#include "scene/theme.hpp"

namespace tolva::playthrough {
namespace {

/// Boxes may meet by this much without anyone seeing it.
constexpr double slack = 3;
/// A picture seldom reaches the edges of its box.
constexpr double picture_margin = 0.1;

/// A text, a picture or a control: something that needs room of its own.
struct Thing {
  const Clip* clip;
  Rect box;
  bool is_control = false;
};

bool is_content(const Figure& figure) {
  return !figure.text.empty() || !figure.picture.empty();
}

/// The clip itself or the nearest of its holders that passes the test, if any does.
const Clip* nearest(const Clip* clip, const auto& test) {
  while (clip != nullptr && !test(*clip)) clip = clip->holder();
  return clip;
}

/// Where the pupil leaves a thing is not the movie's fault.
bool has_been_dragged(const Clip& clip) {
  const auto moved = [](const Clip& above) {
    return above.position() != above.placement().position && furniture_of(above) == Furniture::none;
  };
  // Moving a holder moves its parts, so one displaced holder excuses all that lies in it.
  return nearest(&clip, moved) != nullptr;
}

bool holds(const Thing& outer, const Thing& inner) {
  return nearest(inner.clip, [&](const Clip& above) { return &above == outer.clip; }) != nullptr;
}

Rect inked_box(const View::Sight& sight) {
  if (figure_of(sight).picture.empty()) return sight.box;
  // A picture 200 wide and 100 high is brought in by 20 across and 10 down.
  return sight.box.inset(sight.box.width * picture_margin, sight.box.height * picture_margin);
}

std::vector<Thing> things_among(const Sights& sights) {
  std::vector<Thing> things;
  // Gives each control's index in things; a pointer to the element would not survive the growth of
  // the vector.
  std::map<const Clip*, std::size_t> controls;
  for (const View::Sight& sight : sights) {
    if (!figure_of(sight).draw || floats(*sight.clip) || has_been_dragged(*sight.clip)) continue;
    if (is_content(figure_of(sight))) things.push_back({sight.clip, inked_box(sight)});
    const Clip* control = nearest(sight.clip, std::mem_fn(&Clip::takes_pointer));
    if (control == nullptr) continue;
    const auto [known, is_new] = controls.try_emplace(control, things.size());
    if (is_new) things.push_back({control, {}, true});
    things[known->second].box = things[known->second].box | inked_box(sight);
  }
  return things;
}

std::string words_for(const Thing& thing) {
  return thing.is_control ? "control " + path_of(*thing.clip)
                          : describe(*thing.clip->symbol().figure);
}

/// What is written on one control meets another only if the controls do, which is said once.
bool is_spoken_for(const Thing& thing, const Thing& other) {
  if (thing.is_control) return false;
  const Clip* control = nearest(thing.clip, std::mem_fn(&Clip::takes_pointer));
  // Two texts on the same control are still compared, because that control holds the other one
  // too.
  return control != nullptr && !holds({control}, other);
}

bool collide(const Thing& a, const Thing& b) {
  const Rect shared = a.box & b.box;
  // The overlap must exceed the slack both ways: 40 by 3 is a mere touch, while 40 by 4 goes on to
  // the tests below.
  if (shared.width <= slack || shared.height <= slack) return false;
  // A control's box is made up from its parts, so it would otherwise collide with them.
  if ((a.is_control && holds(a, b)) || (b.is_control && holds(b, a))) return false;
  return !is_spoken_for(a, b) && !is_spoken_for(b, a);
}

double shared_height(const Rect& a, const Rect& b) {
  // Tops at 10 and 20 with heights of 30 share 40 - 20 = 20; a gap between the boxes gives a
  // negative number.
  return std::min(a.bottom(), b.bottom()) - std::max(a.y, b.y);
}

/// A key that stands among the words of a sentence goes where the words take it.
bool is_in_a_sentence(const Thing& key, const std::vector<Thing>& things) {
  constexpr double space = 24;
  return std::ranges::any_of(things, [&](const Thing& word) {
    if (word.is_control || word.clip->symbol().figure->text.empty() || holds(key, word)) {
      return false;
    }
    // A key from 100 to 150 and a word from 160 to 200 are 160 - 150 = 10 apart. Boxes that
    // overlap sideways come out negative, which passes too.
    const double apart =
        std::max(key.box.x, word.box.x) - std::min(key.box.right(), word.box.right());
    return apart <= space && shared_height(key.box, word.box) >= word.box.height / 2;
  });
}

/// Two keys of one size, side by side, whose tops are not in line.
bool stand_askew(const Thing& a, const Thing& b, const std::vector<Thing>& things) {
  if (!a.is_control || !b.is_control || std::abs(a.box.height - b.box.height) > 1) return false;
  // The tabs of a section stand at two heights on purpose: the chosen one is raised.
  if (furniture_of(*a.clip) != Furniture::none || furniture_of(*b.clip) != Furniture::none) {
    return false;
  }
  // Half the height in common makes a row. With heights of 30, tops at 100 and 110 share 20 and
  // are askew, while tops at 100 and 120 share only 10 and count as separate rows.
  return shared_height(a.box, b.box) >= a.box.height / 2 && std::abs(a.box.y - b.box.y) > slack &&
         !is_in_a_sentence(a, things) && !is_in_a_sentence(b, things);
}

double type_size_of(const View::Sight& sight) {
  // The length of the transformed x axis is the scale, whatever the rotation: size 20 at half
  // scale gives 10.
  return figure_of(sight).type_size *
         std::hypot(sight.transform.x_axis.x, sight.transform.x_axis.y);
}

bool is_too_small(const View::Sight& sight) {
  return !figure_of(sight).text.empty() && type_size_of(sight) < theme::smallest_type - 0.05 &&
         theme::body.contains(sight.box.centre()) && !floats(*sight.clip);
}

}  // namespace

const Figure& figure_of(const View::Sight& sight) {
  return *sight.clip->symbol().figure;
}

bool floats(const Clip& clip) {
  return nearest(&clip, [](const Clip& above) { return above.symbol().floats; }) != nullptr;
}

Sights uncovered(const Sights& sights) {
  Sights seen;
  for (const View::Sight& sight : sights) {
    // The order of the sights matters: a cover removes only what came before it, and only if it is
    // fully opaque. It is added afterwards, so it does not remove itself.
    if (figure_of(sight).covers && sight.opacity >= 1) {
      // The box is made slightly larger so that what lies flush with its edge counts as covered.
      const Rect cover = sight.box.inset(-1);
      std::erase_if(seen, [&](const View::Sight& under) { return cover.contains(under.box); });
    }
    seen.push_back(sight);
  }
  return seen;
}

Sights content_among(Sights sights) {
  std::erase_if(sights, [](const View::Sight& sight) { return !is_content(figure_of(sight)); });
  return sights;
}

std::vector<std::string> layout_faults(const Sights& sights) {
  std::vector<std::string> faults;
  for (const View::Sight& sight : content_among(sights)) {
    if (has_been_dragged(*sight.clip)) continue;
    if (!stage_box.inset(-slack).contains(inked_box(sight))) {
      faults.push_back(describe(figure_of(sight)) + " lies outside the stage");
    }
    if (is_too_small(sight)) {
      // The cast cuts off the fraction, so 11.7 is reported as 11.
      faults.push_back("text is too small: " + describe(figure_of(sight)) + " has size " +
                       std::to_string(static_cast<int>(type_size_of(sight))));
    }
  }
  const std::vector<Thing> things = things_among(sights);
  for (auto a = things.begin(); a != things.end(); ++a) {
    for (auto b = a + 1; b != things.end(); ++b) {
      if (collide(*a, *b)) faults.push_back(words_for(*a) + " collides with " + words_for(*b));
      if (stand_askew(*a, *b, things)) {
        faults.push_back(words_for(*a) + " and " + words_for(*b) +
                         " stand in one row at different heights");
      }
    }
  }
  return faults;
}

namespace {

bool is_in_footer(const View::Sight& sight) {
  return theme::footer.contains(sight.box.centre());
}

}  // namespace

std::vector<std::string> footer_faults(const Sights& sights) {
  std::vector<std::string> faults;
  for (const View::Sight& banner : sights) {
    const Figure& figure = figure_of(banner);
    if (!figure.draw || !figure.picture.empty() || !is_in_footer(banner) || !floats(*banner.clip)) {
      continue;
    }
    for (const View::Sight& words : sights) {
      const Rect shared = banner.box & words.box;
      if (figure_of(words).text.empty() || !is_in_footer(words) || floats(*words.clip) ||
          shared.width <= slack || shared.height <= slack) {
        continue;
      }
      faults.push_back("feedback in the footer meets " + describe(figure_of(words)));
      break;
    }
  }
  return faults;
}

bool fills_the_body(const Sights& sights) {
  return std::ranges::any_of(sights, [](const View::Sight& sight) {
    if (!figure_of(sight).draw || furniture_of(*sight.clip) != Furniture::none) return false;
    // A text or picture need only be centred in the body. A plain shape must lie wholly within it,
    // give or take the slack, so a backdrop larger than that does not count as the lesson.
    return is_content(figure_of(sight)) ? theme::body.contains(sight.box.centre())
                                        : theme::body.inset(-slack).contains(sight.box);
  });
}

}  // namespace tolva::playthrough
