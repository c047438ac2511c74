/*
 * Builds the opening movie on one timeline that never runs on by itself: an intro, a welcome, and
 * then one frame for each page. The script names the frames and hangs the clicks on them, and
 * after that the pictures, slides and keys are placed in the same timeline. Both steps walk the
 * list of pages in the same order from `first_page`, which is what ties a key to its slide. The
 * finished timeline goes to the stage last, because it is moved away.
 */
#include "shell/cover.hpp"

#include "player/header.hpp"
#include "player/section.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/footer.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Piece;

// The pages follow the welcome without a gap, so with three pages they stand on frames 4, 5 and 6.
constexpr int intro = 1;
constexpr int welcome = 3;
constexpr int first_page = 4;

constexpr const char* skip = "scip";
constexpr const char* poster = "poster";
constexpr Rect picture_box{14, 56, 932, 410};
/// The keys of the pages end short of the navigation bar, which a page may bring.
constexpr double keys_left = 28;
constexpr double keys_width = 708;

/// Each page goes by the name of its button.
std::string name_of(const Node& page) {
  return page["button"].text();
}

void script(Symbol& timeline, const std::vector<Node>& pages) {
  timeline.label("credit", welcome).label("in_ani", welcome);
  for (int frame = first_page; const Node& page : pages) {
    // One name serves as the button's instance, the label of the frame and the target of the
    // click, so it has to differ from page to page.
    const std::string name = name_of(page);
    Action open = act::hold({}, name);
    if (page["silence"].choice<bool>({{"last", true}, {"none", false}}))
      open = act::all({open, act::silence()});
    timeline.on(intro, act::on_click(name, "open", open));
    // The keys are hidden during the intro and come out at the welcome, which is also where the
    // skip key goes.
    timeline.on(intro, act::hide(name)).on(welcome, act::show(name)).label(name, frame++);
  }
  timeline.on(intro, act::on_click(skip, "skip", act::jump({}, "credit")));
  timeline.on(intro, act::show(skip)).on(welcome, act::hide(skip)).on(welcome, act::silence());
  // The labels above have to be set by now, as the loop goes by the length that the timeline has
  // at this point.
  for (int frame = 1; frame <= timeline.length; ++frame) timeline.stop_on(frame);
}

/// The poster fills up during the intro and stays for the welcome, so that nothing flickers
/// between the two. Skipping the intro completes it at once.
Piece add_poster(Symbol& timeline, const Node& node, const Context& context) {
  const int length = node["length"].frame();
  timeline.on(welcome, act::hold(poster, length));
  return scene::clip({.length = length, .wraps = false}, poster, context.content(node));
}

Piece skip_key() {
  const Piece face = scene::row(
      {scene::label("Skip", {22, true}), scene::icon(scene::Icon::next, theme::ink, 22)}, 6);
  return scene::in_footer(scene::button(skip, scene::key(face)), 812, 120);
}

/// The key of the page on `frame`, which has a ring round it while that page is open.
Piece page_key(const Node& page, int frame) {
  const Piece ring = scene::ring({theme::teal, 4}, -1, theme::corner + 1);
  const Piece face = scene::key(scene::label(page["face"].text(), {19, true}));
  return scene::layers({scene::button(name_of(page), face), scene::on_frame(ring, frame)});
}

void build_cover(const scene::Spot& stage, const Node& node, const Context& context) {
  const std::vector<Node> pages = node["pages"].items();
  // An empty list has to be refused here, since the pitch of the keys is divided by the number of
  // pages.
  if (pages.empty()) node["pages"].fail("expected a list of pages");
  Symbol timeline;
  script(timeline, pages);

  const scene::Style style{.ruler = &context.ruler(), .type = theme::smallest_type};
  const auto on_frames = [&](Span frames, std::optional<int> arrival = {}) {
    return scene::Spot{.holder = &timeline, .frames = frames, .outer = &stage, .arrival = arrival};
  };
  add_poster(timeline, node["poster"], context)
      .place(on_frames({intro, welcome}), style, picture_box);
  scene::layers(context.things(node["intro"])).place(on_frames({intro, intro}), style, picture_box);
  context.thing(node["welcome"]).place(on_frames({welcome, welcome}, 4), style, picture_box);
  skip_key().place(on_frames({}), style, {});

  constexpr double gap = 8;
  // Each key takes its width and one gap, and the added gap makes up for the one after the last
  // key. Four pages give a pitch of 716 / 4 = 179 and keys 171 wide, the last of which ends at
  // 736, just 708 from the left.
  const double pitch = (keys_width + gap) / static_cast<double>(pages.size());
  double x = keys_left;
  for (int frame = first_page; const Node& page : pages) {
    place_slide(on_frames({frame, frame}, 0), page, context);
    scene::in_footer(page_key(page, frame++), x, pitch - gap).place(on_frames({}), style, {});
    x += pitch;
  }
  place_header(on_frames({}), node, context);
  stage.put(std::move(timeline));
}

}  // namespace

Piece cover(const Node& node, const Context& context) {
  // The node and the context are captured by value, because the piece is placed after this
  // function has returned.
  return scene::roomless([node, context](const scene::Spot& stage, const scene::Style&, Rect) {
    build_cover(stage, node, context);
  });
}

}  // namespace tolva
