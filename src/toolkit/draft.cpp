/*
 * Reads the settings that clips have in common into a symbol, and pairs it with the context for
 * reading its content. `read_draft` comes first; the caller may then add wiring steps to the
 * draft's symbol, and calls `finish` last, for the clip is made from the symbol as it stands at
 * that call.
 */
#include "toolkit/draft.hpp"

#include <set>

#include "scene/clips.hpp"

namespace tolva {
namespace {

// Leaves frame 1 free before the cue for the silence that `read_draft` puts there.
constexpr int usual_cue_frame = 2;

std::vector<int> cue_frames(const Node& node) {
  std::vector<int> frames;
  for (const Node& cue : node["cue"].items()) frames.push_back(cue["frame"].frame(usual_cue_frame));
  return frames;
}

/// `hand_off: {frame: 116, to: in_ani}` sends the parent there, to play on.
void add_hand_off(Symbol& symbol, const Node& node, const Context& context) {
  const int frame = node["frame"].frame();
  const std::string whom = node["whom"].text("parent");
  if (node["stops"].flag(false)) symbol.stop_on(frame);
  symbol.on(frame, read_statements(node["first"], context));
  // `hold_at` wins over `to` if both are given.
  symbol.on(frame, node.has("hold_at") ? act::hold(whom, context.destination(node["hold_at"]))
                                       : act::jump(whom, context.destination(node["to"])));
}

/// `sound: {frame: 20, play: snd/story.mp3}` lengthens the clip to the end of the recording.
scene::Lines add_bound_sound(Symbol& symbol, const Node& node, const Context& context) {
  const std::string path = context.recording(node.or_self("play"));
  const int first = node["frame"].frame(1);
  scene::Lines lines = context.lines_of(path, first);
  // Four frames follow the last line: speech that ends on 116 gives 120, and a sound on 20 without
  // lines ends on 24.
  const int last = (lines.empty() ? first : lines.back().frames.last) + 4;
  symbol.sounds.push_back({path, {first, last}});
  symbol.length = std::max(symbol.length, last);
  return lines;
}

}  // namespace

scene::Piece Draft::finish(const scene::Piece& content) const {
  return scene::clip(symbol, name, content);
}

scene::Lines add_cues(Symbol& symbol, const Node& node, const Context& context, int usual_frame) {
  scene::Lines speech;
  for (const Node& cue : node["cue"].items()) {
    const std::string path = context.recording(cue.or_self("play"));
    const int frame = cue["frame"].frame(usual_frame);
    symbol.on(frame, act::say(path));
    for (scene::Line& line : context.lines_of(path, frame)) {
      line.recording = path;
      speech.push_back(std::move(line));
    }
  }
  return speech;
}

void add_labels_and_statements(Symbol& symbol, const Node& node, const Context& context) {
  for (const Node& label : node["labels"].entries()) symbol.label(label.key(), label.frame());
  for (const Node& statements : node["on"].entries()) {
    symbol.on(statements.key_as_frame(), read_statements(statements, context));
  }
}

Draft read_draft(const Node& node, const Context& context, Ending ending) {
  Draft draft{node.or_self("name").text(""),
              {.class_name = node["class"].text(""), .length = node["length"].frame(1)},
              context};
  Symbol& symbol = draft.symbol;

  const std::vector<int> cues = cue_frames(node);
  for (const int frame : node["stop"].frames()) symbol.stop_on(frame);
  // A `stop:` key turns this default off, whatever it lists. Otherwise the stop falls on the cue
  // listed last.
  if (!node.has("stop") && ending == Ending::at_last_cue && !cues.empty()) {
    symbol.stop_on(cues.back());
  }
  for (const int frame : node["silence"].frames()) symbol.on(frame, act::silence());
  if (!node.has("silence")) {
    // The set leaves one silence for cues that share a frame: two on 20 give one on 19. A cue on
    // frame 1 has no frame before it and gets none.
    for (const int cue : std::set(cues.begin(), cues.end())) {
      if (cue > 1) symbol.on(cue - 1, act::silence());
    }
  }

  scene::Lines speech = add_cues(symbol, node, context, usual_cue_frame);
  if (const Node sound = node["sound"]) {
    std::ranges::copy(add_bound_sound(symbol, sound, context), std::back_inserter(speech));
  }
  // Replaces the speech even if no lines were found. The statements and hand-off below are still
  // read with the outer context; this speech is for content read later with the draft's.
  if (node.has("cue") || node.has("sound")) draft.context = context.with_speech(std::move(speech));
  add_labels_and_statements(symbol, node, context);
  if (const Node hand_off = node["hand_off"]) add_hand_off(symbol, hand_off, context);
  return draft;
}

std::string name_in(const Node& node) {
  return node.or_self("name").text();
}

int wiring_frame(const Node& node) {
  return node["wiring"].frame(1);
}

void on_wiring_frame(Symbol& symbol, const Node& node, Action wire) {
  const int frame = wiring_frame(node);
  // A clip wired on 12 stops there unless told `stops: no`; one wired on 1 gets no stop here
  // unless told `stops: yes`.
  if (node["stops"].flag(frame > 1)) symbol.stop_on(frame);
  symbol.on(frame, std::move(wire));
}

}  // namespace tolva
