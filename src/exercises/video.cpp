/*
 * Builds a film panel with one key beside it, both tied to the playhead of a single clip. That
 * clip stops on frame 1 and waits; the key's handlers play and stop it as their parent, while the
 * screen works out its picture and bar from the playhead's progress. The key is a clip of its own
 * with two frames, and frame 1 of the outer clip sets it back to the first.
 */
#include "exercises/video.hpp"

#include <cmath>

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"
#include "toolkit/draft.hpp"

namespace tolva {
namespace {

using scene::Icon;
using scene::Piece;

constexpr Size screen_size{608, 342};
constexpr double bar_height = 8;
constexpr int poster_frame =
    frames_per_second;     // Shown while it waits: a film begins by fading in.
constexpr int paused = 1;  // The two frames of the control.
constexpr int running = 2;

/// The picture that belongs to the playhead, over a bar that shows how much has been seen.
Piece screen(const std::string& film, int length) {
  const auto draw = [=](Painter& painter, const Look& look, Rect box) {
    // Progress runs over length - 1 steps: with a length of 241, progress 0.5 gives film frame
    // 120.
    const auto frame = static_cast<int>(std::lround(look.progress * (length - 1)));
    painter.film(film, frame == 0 ? poster_frame : frame,
                 {box.x, box.y, screen_size.width, screen_size.height});
    Rect bar{box.x, box.bottom() - bar_height, box.width, bar_height};
    painter.fill(Path::rounded(bar, bar_height / 2), theme::edge);
    // The bar is kept at least as wide as it is high, so that its round ends hold their shape: 608
    // * 0.005 is about 3, and 8 is drawn.
    bar.width = std::max(bar_height, bar.width * look.progress);
    painter.fill(Path::rounded(bar, bar_height / 2), theme::teal);
  };
  // Not opaque: a film that cannot be read shows nothing.
  const Piece moving = scene::moving(scene::drawn(draw),
                                     scene::motions::progress(Motion::Clock::playhead, length - 1));
  // At this least height, 8 goes to the bar and 8 to the gap between it and the film.
  return scene::at_least(moving, {screen_size.width, screen_size.height + 2 * bar_height});
}

Piece control() {
  Symbol symbol;
  const auto state = [&](int frame, const std::string& button, Icon icon, std::string word,
                         Action does) {
    // The sum less this frame is the other frame: 3 - 1 = 2 and 3 - 2 = 1.
    const Action turn = act::all({std::move(does), act::hold({}, paused + running - frame)});
    symbol.stop_on(frame).on(frame, act::on_click(button, "turn", turn));
    const Piece face = scene::column(
        {scene::icon(icon, theme::ink, 56), scene::label(std::move(word), {28, true})}, 0);
    return scene::on_frame(scene::button(button, scene::key(face)), frame);
  };
  // Each call also adds a stop and a handler to the symbol, so both must run before the symbol
  // goes into the clip below.
  const Piece keys = scene::layers({
      state(paused, "play", Icon::play, "Play", act::play("parent")),
      state(running, "pause", Icon::pause, "Pause", act::stop("parent")),
  });
  return scene::clip(symbol, "control", scene::at_least(keys, {130, 130}));
}

}  // namespace

Piece video(const Node& node, const Context& context) {
  node.require("sound");
  const std::string film = context.mention(Mention::Kind::film, node["film"]);
  Draft clip = read_draft(node, context);
  clip.symbol.stop_on(1).on(1, act::hold("control", paused));
  return clip.finish(scene::row({screen(film, clip.symbol.length), control()}, 30));
}

}  // namespace tolva
