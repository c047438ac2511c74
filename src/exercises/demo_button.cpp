#include "exercises/demo_button.hpp"

#include <cmath>

#include "movie/arrangements.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"
#include "scene/writing.hpp"
#include "toolkit/draft.hpp"

namespace tolva {
namespace {

using scene::Piece;

/// A clip that waits on its start frame must play on from there: a jump would only stop it again.
Action play_from(int start) {
  return [start](Clip& self) {
    if (self.frame() == start) return self.play();
    self.jump_and_play(start);
  };
}

/// Rather than crawl through a long clip, the pencil writes the line more than once. Once it has
/// done, its ink goes, and the guides that it wrote over are there again for the class to trace.
Motion pace(const std::string& line, Span frames) {
  constexpr double writing_share = 0.85;  // Of each pass. The rest shows what has been written.
  const int length = frames.last - frames.first;
  const int passes = std::max(1, length / scene::steady_hand(line).length);
  const auto pose = [passes](double t) {
    if (t >= 1) return Pose{.progress = 0};
    return Pose{.progress = std::min(1.0, std::fmod(t * passes, 1) / writing_share)};
  };
  return {length, pose, Motion::Clock::playhead, frames.first - 1};
}

Piece watch_key(const std::string& name) {
  const Piece face = scene::row({scene::icon(scene::Icon::play, theme::ink, 20),
                                 scene::label("Watch", {theme::smallest_type, true})},
                                6);
  return scene::button(name, scene::key(face));
}

}  // namespace

Piece demo_button(const Node& node, const Context& context) {
  Draft demo = read_draft(node, context);
  const std::string button = node["button"].text("button_2");
  const std::string hint = node["hint"].text("parent.ind_1");
  const int start = node["start"].frame(2);
  const int stop = node["stop"].frame();
  if (stop <= start) node["stop"].fail("the demonstration must stop after it starts");

  Piece key = watch_key(button);
  std::vector<Action> steps{play_from(start)};
  if (hint != "none") {
    steps.push_back(context.hides_hint(hint));
    key = scene::hinted(key, hint);
  }
  if (node.has("says")) steps.push_back(act::say(context.recording(node["says"])));
  demo.symbol.stop_on(node["waits"].frame(1));
  demo.symbol.on(1, act::on_click(button, "watch", act::all(std::move(steps))));

  const std::string line = read_handwriting(node["writing"]);
  const Piece writing = scene::writing(line, pace(line, {start, stop}));
  return demo.finish(scene::card(scene::column({context.thing(node["above"]), writing, key}, 6)));
}

}  // namespace tolva
