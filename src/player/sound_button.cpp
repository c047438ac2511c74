#include "player/sound_button.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"

namespace tolva {
namespace {

struct Toggle {
  std::optional<StartedSound> started;
};

void speak(Clip& button, const Voice& voice) {
  Stage& stage = button.stage();
  auto& started = button.memory<Toggle>().started;
  if (voice.toggles && started) {
    stage.stop_sound(*std::exchange(started, std::nullopt));
    return;
  }
  if (voice.silence_first) stage.silence();
  started = stage.play_sound(voice.recording);
}

}  // namespace

Voice read_voice(const Node& cell, const Node& board, const Context& context) {
  return {cell.has("says") ? context.recording(cell["says"]) : "",
          setting(cell, board, "silence_first").flag(false),
          setting(cell, board, "toggle").flag(false)};
}

void wire_voice(Clip& holder, std::string_view button, const Voice& voice) {
  if (voice.recording.empty()) return;
  Clip& target = holder.child(button);
  target.memory<Toggle>() = {};
  holder.wire(target, Gesture::click, "voice",
              [voice](Clip&, Clip& touched) { speak(touched, voice); });
}

Action read_hiding(const Node& cell, const Node& board) {
  std::vector<Action> steps;
  for (const char* key : {"hint", "hides"}) {
    for (const Node& way : setting(cell, board, key).items())
      steps.push_back(act::hide(way.text()));
  }
  return act::all(std::move(steps));
}

scene::Piece sound_board(const Node& node, const Context& context) {
  Draft board = read_draft(node, context);
  std::vector<Action> wirings;
  const auto sound_button = [&](const Node& cell, const Context& inside) {
    const std::string name = cell["button"].text();
    wirings.emplace_back([name, voice = read_voice(cell, node, inside),
                          hiding = read_hiding(cell, node)](Clip& self) {
      wire_voice(self, name, voice);
      self.on_click(name, "hide", hiding);
    });
    const scene::Piece button = scene::button(name, scene::key(inside.content(cell)));
    const std::vector<Node> hint = setting(cell, node, "hint").items();
    return hint.empty() ? button : scene::hinted(button, hint[0].text(), node["wiring"].frame(1));
  };
  const scene::Piece content = board.context.with_cells("button", sound_button).content(node);
  on_wiring_frame(board.symbol, node, act::all(std::move(wirings)));
  return board.finish(content);
}

}  // namespace tolva
