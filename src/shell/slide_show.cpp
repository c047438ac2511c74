/*
 * Builds two kinds of paged screens from a node: slide_show, whose screens span runs of frames,
 * and page_flipper, whose pages take one frame each. Both open a draft, wire the paging on frame
 * 1, and let add_screen script each screen on the draft's symbol and return its piece. The pieces
 * are then layered and handed to finish, so the scripting of the symbol has to come before that
 * call.
 */
#include "shell/slide_show.hpp"

#include "player/header.hpp"
#include "player/navigation.hpp"
#include "player/section.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "shell/likeness.hpp"

namespace tolva {
namespace {

using scene::Piece;

std::vector<Node> read_screens(const Node& list) {
  if (list.items().empty()) list.fail("expected a list");
  return list.items();
}

/// Scripts one screen of `symbol`, and gives what it shows.
Piece add_screen(Symbol& symbol, const Node& node, const Context& context, int index, Span frames,
                 Controls controls) {
  // On a screen of one frame, first and last are equal, so the state is set and the playhead
  // stopped on the same frame.
  symbol.label(slide_label(index), frames.first)
      .on(frames.first, slide_state(index, controls))
      .stop_on(frames.last);
  const Context inside = context.with_cells("control", likeness).with_speech({}, frames.first);
  const auto place = [node, inside](const scene::Spot& spot, const scene::Style&, Rect) {
    place_slide(spot, node, inside);
  };
  return scene::during(scene::roomless(place), frames);
}

/// Only a slide show that is a movie by itself has a title.
Piece header(const Node& node, const Context& context) {
  if (!node.has("title")) return {};
  return scene::roomless([=](scene::Spot spot, const scene::Style&, Rect) {
    // The spot is taken by value, so clearing its arrival affects the header alone.
    spot.arrival.reset();
    place_header(spot, node, context);
  });
}

}  // namespace

Piece slide_show(const Node& node, const Context& context) {
  Draft show = read_draft(node, context);
  const bool replays = node["replay"].flag(false);
  if (replays) show.symbol.on(1, act::on_click(replay_key, "click", act::jump({}, slide_label(0))));
  show.symbol.on(1, wire_previous_and_next);

  const std::vector<Node> screens = read_screens(node["screens"]);
  scene::Pieces pieces{header(node, context), navigation_bar()};
  // Starting from last = 0 puts the first screen on frame 1. Stops of 1, 12 and 30 give the frames
  // 1 to 1, 2 to 12 and 13 to 30.
  Span frames{.last = 0};
  for (int index = 0; const Node& screen : screens) {
    // Comparing addresses works because the loop binds references into screens.
    const bool last = &screen == &screens.back();
    frames = {frames.last + 1, screen["stop"].frame()};
    if (frames.last < frames.first) screen["stop"].fail("a screen must stop after the one before");
    const Controls controls{.replay = replays && last, .previous = index > 0, .next = !last};
    pieces.push_back(add_screen(show.symbol, screen, context, index++, frames, controls));
  }
  for (const std::string& idle : node["idle"].texts()) pieces.push_back(scene::button(idle, {}));
  return show.finish(scene::layers(std::move(pieces)));
}

Piece page_flipper(const Node& node, const Context& context) {
  Draft flipper = read_draft(node, context);
  flipper.symbol.on(1, wire_previous_and_next);

  const std::vector<Node> pages = read_screens(node["pages"]);
  scene::Pieces pieces{navigation_bar(false)};
  for (int number = 0; const Node& page : pages) {
    // Counting from 1 makes the page number its frame as well, whereas slide_show labels its
    // screens from 0.
    ++number;
    const Controls controls{.previous = number > 1, .next = &page != &pages.back()};
    pieces.push_back(add_screen(flipper.symbol, page, context, number, {number, number}, controls));
  }
  return flipper.finish(scene::layers(std::move(pieces)));
}

}  // namespace tolva
