/*
 * Builds what keys share: face, voice, hint and question. Settings are looked up through the cell,
 * so its own value wins over the board's. Looks are made at once as pieces, while voice and hiding
 * come back as actions that do nothing until they are run.
 */
#include "toolkit/cell.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

struct Toggle {
  std::optional<StartedSound> started;
};

void speak(Clip& button, const Voice& voice) {
  if (voice.says_wrong && scene::is_overruled(button)) return;
  Stage& stage = button.stage();
  auto& started = button.memory<Toggle>().started;
  // `started` stays in the button's memory between touches. A toggling touch that finds it set
  // empties it and only stops that sound, without silencing others or starting anew.
  if (voice.toggles && started) {
    stage.stop_sound(*std::exchange(started, std::nullopt));
    return;
  }
  // Has to come before the start, or it would silence the new recording too.
  if (voice.silence_first) stage.silence();
  started = stage.play_sound(voice.recording);
}

}  // namespace

Voice read_voice(const Cell& cell, const Context& context) {
  const Node says = cell["says"];
  return {says ? context.recording(says) : "", cell["silence_first"].flag(false),
          cell["toggle"].flag(false)};
}

Action wire_voice(std::string button, Voice voice) {
  return [button = std::move(button), voice = std::move(voice)](Clip& self) {
    if (voice.recording.empty()) return;
    Clip& target = self.child(button);
    // Wiring again forgets a sound begun earlier, so the next touch starts one.
    target.memory<Toggle>() = {};
    self.wire(target, Gesture::click, "voice",
              [voice](Clip&, Clip& touched) { speak(touched, voice); });
  };
}

Action read_hiding(const Cell& cell) {
  std::vector<Action> steps;
  for (const char* key : {"hint", "hides"}) {
    for (const std::string& way : cell[key].texts()) steps.push_back(act::hide(way));
  }
  return act::all(std::move(steps));
}

Piece read_key(const Cell& cell, const Piece& face, const Piece& over) {
  const auto role = cell["as_clip"].flag(false) ? Symbol::Role::clip : Symbol::Role::button;
  return scene::clip({.role = role}, cell.button(),
                     over ? scene::key_under(face, over) : scene::key(face));
}

Piece or_question_mark(const Piece& face) {
  return face ? face : scene::text("?");
}

Piece with_hint(Piece piece, const Cell& cell, int waits) {
  waits = cell["hint_waits"].wait(waits);
  // Hands that lead from key to key one after another tap and go, so that no two point at once.
  const auto hinted = cell["hint_passes"].flag(false) ? scene::passing_hint : scene::hinted;
  for (const std::string& hint : cell["hint"].texts()) {
    // Counted from the board's wiring, not the cell's: wiring on 10 and a wait of 5 give frame 15.
    // A further hint wraps the piece that holds the former.
    piece = hinted(piece, hint, wiring_frame(cell.board) + waits);
  }
  return piece;
}

Piece under_question(const Piece& slot, const Piece& question) {
  return question ? scene::column({question, slot}, 8) : slot;
}

}  // namespace tolva
