/*
 * Builds the footer keys as pieces wired to click actions. Each kind reads a draft, adds its click
 * handlers to the draft's symbol, and then has the draft finish the picture. The handlers must be
 * on the symbol before that last step. One helper makes the replay key both for a clip that is
 * only a button and for kinds that carry the key beside their content.
 */
#include "toolkit/pause_and_replay.hpp"

#include "scene/clips.hpp"
#include "scene/footer.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"

namespace tolva {
namespace {

using scene::Icon;
using scene::Piece;

constexpr int replay_place = 0;
constexpr int pause_place = 1;

// The handler and the key go by the same `frame`, so the key does not show before it works.
Piece replay_key(Symbol& symbol, const Node& node, int frame, Action replay) {
  const std::string button = node["button"].text("repitBtn");
  symbol.on(frame, act::on_click(button, "replay", std::move(replay)));
  return scene::during(scene::tool(button, scene::icon(Icon::replay), replay_place), {frame});
}

}  // namespace

Piece pause_toggle(const Node& node, const Context& context) {
  Draft toggle = read_draft(node, context);
  const bool moves_last = node["moves_last"].flag(false);

  // Frame 1 is "running" and frame 2 "paused"; the key of each leads to the other.
  const auto state = [&](int frame, const std::string& button, Icon icon, const Node& whom,
                         Action (*verb)(std::string)) {
    std::vector<Action> steps;
    for (const std::string& way : whom.texts()) steps.push_back(verb(way));
    // The turn goes first unless `moves_last`: with halts [a, b], frame 1 runs hold 2, stop a,
    // stop b, or else stop a, stop b, hold 2. The sum 3 - frame gives the other frame: 2 from 1,
    // and 1 from 2.
    steps.insert(moves_last ? steps.end() : steps.begin(), act::hold({}, 3 - frame));
    toggle.symbol.stop_on(frame).on(frame,
                                    act::on_click(button, "turn", act::all(std::move(steps))));
    return scene::on_frame(scene::tool(button, scene::icon(icon), pause_place), frame);
  };
  // Without `resumes`, the clips that were stopped are the ones played.
  const Node halts = node["halts"];
  return toggle.finish(scene::layers({
      state(1, node["pause"].text("button_15"), Icon::pause, halts, act::stop),
      state(2, node["resume"].text("button_16"), Icon::play,
            node.has("resumes") ? node["resumes"] : halts, act::play),
  }));
}

Piece replay_button(const Node& node, const Context& context) {
  Draft clip = read_draft(node, context);
  std::vector<Action> steps{act::jump("parent", context.destination(node["to"]))};
  if (node["then_silence"].flag(false)) steps.push_back(act::silence());
  return clip.finish(replay_key(clip.symbol, node, 1, act::all(std::move(steps))));
}

Piece add_replay_key(Symbol& symbol, const Node& node, const Context& context) {
  const Node replay = node["replay"];
  if (!replay) return {};
  return replay_key(symbol, replay, wiring_frame(node),
                    act::jump({}, context.destination(replay["to"])));
}

Piece own_replay(const Node& node, const Context& context) {
  node.require("replay");
  node.require("wiring");
  Draft clip = read_draft(node, context);
  // A `stop` in the file wins. Otherwise the clip rests where its replay key is wired.
  if (!node.has("stop")) clip.symbol.stop_on(wiring_frame(node));
  const Piece key = add_replay_key(clip.symbol, node, context);
  return clip.finish(scene::layers({clip.context.content(node), key}));
}

}  // namespace tolva
