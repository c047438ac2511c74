/*
 * Builds a clip of keys that waits on its wiring frame until a touch moves the clip itself. For
 * each key, `read_wiring` makes the handlers and `read_look` the drawing, and both belong to the
 * same `wiring` frame. The look of a key depends on the clip's length, so the draft is read before
 * the keys.
 */
#include "player/own_clip_button.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

Action read_move(const Node& node, const Context& context) {
  // `hold_at` wins over `to`; with neither, the clip jumps to frame 2.
  if (node.has("hold_at")) return act::hold({}, context.destination(node["hold_at"]));
  return act::jump({}, node.has("to") ? context.destination(node["to"]) : 2);
}

Action read_wiring(const Node& cell, const Node& node, const Context& context) {
  const std::string button = cell["button"].text();
  std::vector<Action> touch{read_move(node, context)};
  Voice voice = read_voice(cell, node, context);
  if (node["one_handler"].flag(false)) {
    if (voice.silence_first) touch.push_back(act::silence());
    // The exchange leaves an empty `Voice` for `wire_voice` below, so the recording is not handed
    // over a second time.
    touch.push_back(act::say(std::exchange(voice, {}).recording));
  }
  for (const std::string& way : setting(cell, node, "hides").texts()) {
    touch.push_back(act::hide(way));
  }
  return [button, voice, touch = act::all(std::move(touch))](Clip& self) {
    self.on_click(button, "move", touch);
    wire_voice(self, button, voice);
  };
}

/// The key stays under what it shows, so that the pupil can hear it again.
Piece read_look(const Node& cell, const Node& node, const Context& context, int length) {
  const int wiring = node["wiring"].frame(1);
  const Piece face = context.content(cell);
  Piece key = read_button(cell, node, scene::key(face ? face : scene::text("?")));
  if (cell.has("shows")) {
    const Piece answer = scene::solved(context.thing(cell["shows"]));
    key = scene::layers(
        {key, scene::during(scene::moving(answer, scene::motions::pop()), {wiring + 1})});
  } else if (length > wiring + 1) {
    // With the wiring on frame 1, a clip of 2 frames gets no hop, and one of 10 gets `hop(1, 10)`.
    key = scene::moving(key, scene::motions::hop(wiring, length));
  }
  return scene::layers({key, scene::during(with_hint({}, cell, node), {1, wiring})});
}

}  // namespace

Piece own_clip_button(const Node& node, const Context& context) {
  Draft clip = read_draft(node, context, Ending::at_last_cue);
  const int wiring = node["wiring"].frame(1);
  clip.symbol.stop_on(wiring);
  // Without a `stop` or `cue` of its own, a clip wired on frame 1 also stops on frame 2, where the
  // default move lands.
  if (!node.has("stop") && !node.has("cue")) clip.symbol.stop_on(wiring + 1);
  const auto cell = [&](const Node& keys, const Context& inside) {
    clip.symbol.on(wiring, read_wiring(keys, node, inside));
    return read_look(keys, node, inside, clip.symbol.length);
  };
  return clip.finish(read_buttons(node, clip.context, cell));
}

}  // namespace tolva
