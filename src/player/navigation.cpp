/*
 * Draws the footer controls, wires them on the timeline and keeps them in step with the slide in
 * view. Drawing and wiring take their names and labels from the same `Control` constants, so the
 * two agree. `slide_state` stores the slide's index in the timeline's memory, and the handlers
 * from `turn_by` read it there at each click to find the neighbouring label.
 */
#include "player/navigation.hpp"

#include "player/header.hpp"

#include "scene/clips.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"

namespace tolva {
namespace {

using scene::Icon;
using scene::Piece;

struct Control {
  const char* name;
  const char* over;
  const char* out;
  Icon icon;
  double x;
};

constexpr Control replay{replay_key, "re_over", "re_out", Icon::replay, 744};
constexpr Control previous{previous_key, "nxtOver", "nxtOut", Icon::previous, 811};
constexpr Control next{next_key, "nxtOver", "nxtOut", Icon::next, 878};

/// It swells over frames 2 to 5 under the pointer, and shrinks again over 6 to 9.
Piece control_clip(const Control& control) {
  Symbol symbol;
  symbol.stop_on(1).label(control.over, 2).stop_on(5).label(control.out, 6).stop_on(9);
  // The scale is 1.0 at t = 0 and t = 1, and peaks at 1.1 at t = 0.5.
  const auto swell = [](double t) { return Pose{.scale = 1.1 - 0.2 * std::abs(t - 0.5)}; };
  const Piece face =
      scene::moving(scene::disc(control.icon, theme::teal), {8, swell, Motion::Clock::playhead});
  return scene::pinned(scene::clip(symbol, control.name, face),
                       {control.x, theme::footer.y + 1, 54, 54});
}

void wire(Clip& timeline, const Control& control, Action click) {
  Clip& clip = timeline.child(control.name);
  clip.use_hand_cursor();
  // Previous and next can share label strings because the jump runs on the control's own clip, not
  // on the timeline.
  timeline.wire(clip, Gesture::roll_over, "over",
                [label = control.over](Clip&, Clip& target) { target.jump_and_play(label); });
  timeline.wire(clip, Gesture::roll_out, "out",
                [label = control.out](Clip&, Clip& target) { target.jump_and_play(label); });
  timeline.on_click(control.name, "click", std::move(click));
}

Action turn_by(int step) {
  return [step](Clip& timeline) {
    const int index = static_cast<int>(timeline.memory<SlideIndex>().slide_jamping) + step;
    // At index 0 a step of -1 gives -1, and at 45 a step of +1 gives 46; both are ignored, and the
    // timeline stays where it is.
    if (index >= 0 && index <= most_slides) timeline.jump_and_play(slide_label(index));
  };
}

}  // namespace

Controls read_controls(const Node& node) {
  // An absent list is not the same as one that is there: the latter begins with all three off and
  // turns on only what it names.
  if (!node) return {.previous = true, .next = true};
  Controls controls;
  for (const Node& item : node.items()) {
    *item.choice<bool*>({{"replay", &controls.replay},
                         {"previous", &controls.previous},
                         {"next", &controls.next}}) = true;
  }
  return controls;
}

std::string slide_label(int index) {
  return index == 0 ? "start" : "s" + std::to_string(index);
}

Piece navigation_bar(bool with_replay) {
  return scene::layers(
      {with_replay ? control_clip(replay) : Piece{}, control_clip(previous), control_clip(next)});
}

void wire_previous_and_next(Clip& timeline) {
  wire(timeline, next, turn_by(+1));
  wire(timeline, previous, turn_by(-1));
}

void wire_replay(Clip& timeline, const Destination& destination) {
  wire(timeline, replay, act::jump({}, destination));
}

Action slide_state(int index, Controls controls) {
  return [=](Clip& timeline) {
    timeline.memory<SlideIndex>().slide_jamping = index;
    // Replay is looked up with `find` because `navigation_bar(false)` leaves it out, whereas
    // previous and next are in every bar.
    if (Clip* control = timeline.find(replay.name)) control->set_visible(controls.replay);
    timeline.child(previous.name).set_visible(controls.previous);
    timeline.child(next.name).set_visible(controls.next);
    fit_panels(timeline);
  };
}

}  // namespace tolva
