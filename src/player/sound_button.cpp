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

scene::Piece read_buttons(const Node& node, const Context& context, const Reader& cell) {
  if (node.has("button")) return cell(node, context);
  return context.with_cells("button", cell).content(node);
}

scene::Piece read_button(const Node& cell, const Node& board, scene::Piece face) {
  const std::string name = cell["button"].text();
  return setting(cell, board, "as_clip").flag(false) ? scene::clip({}, name, std::move(face))
                                                     : scene::button(name, std::move(face));
}

scene::Piece with_hint(scene::Piece piece, const Node& cell, const Node& board) {
  const std::vector<Node> hint = setting(cell, board, "hint").items();
  return hint.empty() ? piece : scene::hinted(piece, hint[0].text(), board["wiring"].frame(1));
}

scene::Piece on_slide(scene::Piece content, const Node& board, Action wire) {
  const int wiring = board["wiring"].frame(0);
  return content.placed_by([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    content.place(spot, style, box);
    spot.holder->on(wiring > 0 ? wiring : std::min(spot.frames.last, spot.holder->length), wire);
  });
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
    return with_hint(read_button(cell, node, scene::key(inside.content(cell))), cell, node);
  };
  const scene::Piece content = read_buttons(node, board.context, sound_button);
  if (node["on_slide"].flag(false)) return on_slide(content, node, act::all(std::move(wirings)));
  on_wiring_frame(board.symbol, node, act::all(std::move(wirings)));
  return board.finish(content);
}

}  // namespace tolva
