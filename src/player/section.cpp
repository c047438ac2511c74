#include "player/section.hpp"

#include <set>

#include "player/header.hpp"
#include "player/tabs.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

/// The first frames of the 28-slide layout, and the frame after its last stop.
constexpr std::array<int, 29> standard_frames{8,   18,  28,  38,  48,  58,  67,  75,  83,  91,
                                              99,  108, 116, 124, 132, 139, 146, 153, 160, 167,
                                              176, 185, 194, 203, 212, 220, 229, 237, 244};

struct Slide {
  Node node;
  Span frames;
  int index;
  Controls controls;
};

/// Whether the slide has anything of its own to show or say, beyond its frames and the ways to
/// and from it: a slide with nothing is one that nothing leads to.
bool has_its_own(const Slide& slide) {
  return std::ranges::any_of(slide.node.keys(), [](const std::string& key) {
    return key != "frames" && key != "controls" && key != "silence" && key != "tab" &&
           key != "index";
  });
}

std::vector<Slide> read_slides(const Node& section) {
  const bool standard = section["layout"].choice<bool>({{"own", false}, {"28 slides", true}});
  const std::vector<Node> nodes = section["slides"].items();
  if (nodes.empty()) section["slides"].fail("expected a list of slides");
  const std::size_t count = std::max(nodes.size(), standard ? standard_frames.size() - 1 : 0);
  // A section may hold one frame longer from the stop of one slide on, so that every later slide
  // begins and stops a frame after the layout's own.
  const std::size_t late_from = section["late_from_slide"].whole(1, most_slides, most_slides + 1);

  std::vector<Slide> slides;
  for (std::size_t i = 0; i < count; ++i) {
    // In the 28-slide layout, the slides that the file does not list are all like `spare_slides`.
    const Node node = i < nodes.size() ? nodes[i] : section["spare_slides"];
    Slide slide{node, {}, static_cast<int>(i) + 1, read_controls(node["controls"])};
    const bool own_frames = !standard || node.has("frames") || i + 1 >= standard_frames.size();
    const int begins_late = i + 1 > late_from ? 1 : 0;
    const int stops_late = i + 1 >= late_from ? 1 : 0;
    slide.frames = own_frames ? node["frames"].span()
                              : Span{standard_frames[i] + begins_late,
                                     standard_frames[i + 1] - 1 + stops_late};
    if (slide.frames.first <= (slides.empty() ? 1 : slides.back().frames.last)) {
      node["frames"].fail("a slide must begin after the one before it");
    }
    if (node.has("index")) slide.index = node["index"].whole(1, most_slides);
    if (!node.has("controls")) slide.controls = {.previous = i > 0, .next = i + 1 < count};
    slides.push_back(slide);
  }
  return slides;
}

/// Whether it is of the "activity" family of sections rather than the usual "number" family.
bool is_activity(const Node& section) {
  return section["first_tab"].text("number") != "number";
}

TabBar read_tab_bar(const Node& section) {
  const std::string second = section["second_tab"].text("wired");
  const bool placed = second == "wired" || second == "unwired";
  // A section of one part has no second tab at all: nothing stands in its place.
  const std::string name = second == "none" ? "" : placed ? second_tab_key : second;
  return {section["first_tab"].text("number"), name, second == "wired",
          section["first_tab_moves_both"].flag(placed)};
}

void script_tabs(Symbol& timeline, const Node& section, const TabBar& tabs, int slide_1) {
  const int wiring = section["tabs_wired"].choice<int>(
      {{"on slide 1", slide_1}, {"on the start screen", 1}, {"after slide 1", slide_1 + 1}});
  if (section["start_screen_unselects_tab"].flag(false)) {
    timeline.on(1, select_tab(Tab::first, false));
  }
  timeline.on(wiring, wire_tabs(tabs));

  const Node entry = section["slide_1_tab"];
  if (entry.is("untouched")) return;
  const bool selected = entry.choice<bool>({{"selected", true}, {"unselected", false}});
  timeline.on(std::max(wiring, slide_1), select_tab(Tab::first, selected));
}

void script_start_screen(Symbol& timeline, const Node& section, const Context& context) {
  std::vector<Action> start{act::jump({}, slide_label(1))};
  if (section["start_selects_tab"].flag(false)) start.push_back(select_tab(Tab::first));
  const Destination replays_to =
      section.has("replay") ? context.destination(section["replay"]) : slide_label(0);

  const auto [silences_before, silences_after] =
      section["start_silence"].choice<std::pair<int, int>>(
          {{"last", {0, 1}}, {"none", {0, 0}}, {"first", {1, 0}}, {"twice", {0, 2}}});
  if (silences_before > 0) timeline.on(1, act::silence());
  timeline.label(slide_label(0), 1).on(1, [start = act::all(start), replays_to](Clip& self) {
    self.stage().request_full_screen();
    self.on_click(start_key, "start", start);
    wire_replay(self, replays_to);
    wire_previous_and_next(self);
  });
  timeline.stop_on(1).on(1, slide_state(0, {}));
  for (int i = 0; i < silences_after; ++i) timeline.on(1, act::silence());
}

/// Gives the last frame of the start button, which has to be there wherever it is hidden.
int script_start_hiding(Symbol& timeline, const Node& section, const std::vector<Slide>& slides) {
  const Node hidden = section["start_hidden"];
  const std::size_t count = hidden.is("on every slide")          ? slides.size()
                            : hidden.flag(!is_activity(section)) ? 1
                                                                 : 0;
  int last = slides.front().frames.first - 1;
  for (std::size_t i = 0; i < count; ++i) {
    last = slides[i].frames.first;
    timeline.on(last, act::hide(start_key));
  }
  return last;
}

/// Gives what the slide says.
scene::Lines script_slide(Symbol& timeline, const Slide& slide, const Node& section,
                          const Context& context) {
  const auto& [node, frames, index, controls] = slide;
  timeline.label(slide_label(index), frames.first).stop_on(frames.last);
  for (const std::string& tab : node["tab"].texts()) timeline.label(tab, frames.first);
  if (node["selects_second_tab"].flag(false)) timeline.on(frames.first, select_tab(Tab::second));
  timeline.on(frames.first, slide_state(index, controls));

  const bool silences = section["slides_silence"].flag(true);
  if (silences && !node.has("silence")) timeline.on(frames.first, act::silence());
  for (const int frame : node["silence"].frames()) timeline.on(frame, act::silence());
  add_labels_and_statements(timeline, node, context);
  return add_cues(timeline, node, context, std::min(frames.first + 1, frames.last));
}

/// A slide may stay in view beyond the frame on which it holds, for when an exercise plays on.
Span shown_on(const Node& slide, Span frames) {
  return {frames.first, slide["stays_until"].frame(frames.last)};
}

/// Which tabs look chosen.
struct TabLooks {
  bool first = false;
  bool second = false;
  friend bool operator<(TabLooks a, TabLooks b) {
    return std::pair{a.first, a.second} < std::pair{b.first, b.second};
  }
};

/// The places that the class can come to: 0 is the start screen, and i the i-th slide.
struct Places {
  const std::vector<Slide>& slides;
  const Node& section;
  const TabBar& tabs;

  std::optional<std::size_t> of_index(int index) const {
    if (index == 0) return 0;
    const auto found = std::ranges::find(slides, index, &Slide::index);
    if (found == slides.end()) return std::nullopt;
    return static_cast<std::size_t>(found - slides.begin()) + 1;
  }

  /// The first slide that the tab leads to.
  std::size_t of_tab(Tab tab) const {
    for (std::size_t i = 0; i < slides.size(); ++i) {
      for (const std::string& label : slides[i].node["tab"].texts()) {
        if (tab_leading_to(label, tabs) == tab) return i + 1;
      }
    }
    return 1;
  }

  /// How the tabs look once the class is at the place, when they looked so as it left the last.
  TabLooks arriving(std::size_t place, TabLooks looks) const {
    const Node slide_1_tab = section["slide_1_tab"];
    if (place == 0 && section["start_screen_unselects_tab"].flag(false)) looks.first = false;
    if (place == 1 && !slide_1_tab.is("untouched")) looks.first = !slide_1_tab.is("unselected");
    if (place > 0 && slides[place - 1].node["selects_second_tab"].flag(false)) looks.second = true;
    return looks;
  }
};

/// How each slide may find the tabs, whichever way the class comes to it: by the arrows, by the
/// tabs or by the start button. The first entry is for the start screen.
std::vector<std::set<TabLooks>> tab_looks_on_arrival(const std::vector<Slide>& slides,
                                                     const Node& section, const TabBar& tabs) {
  const Places places{slides, section, tabs};
  std::vector<std::set<TabLooks>> seen(slides.size() + 1);
  std::vector<std::pair<std::size_t, TabLooks>> to_visit{{0, places.arriving(0, {})}};
  while (!to_visit.empty()) {
    const auto [place, looks] = to_visit.back();
    to_visit.pop_back();
    if (!seen[place].insert(looks).second) continue;
    const auto go = [&](std::optional<std::size_t> to, TabLooks after) {
      if (to) to_visit.emplace_back(*to, places.arriving(*to, after));
    };
    if (place == 0) {
      // The start button comes to slide 1, whose frame may unselect the first tab, and then
      // selects it, if it does.
      TabLooks started = places.arriving(1, looks);
      if (section["start_selects_tab"].flag(false)) started.first = true;
      to_visit.emplace_back(1, started);
    } else {
      const Slide& slide = slides[place - 1];
      if (slide.controls.next) go(places.of_index(slide.index + 1), looks);
      if (slide.controls.previous) go(places.of_index(slide.index - 1), looks);
    }
    go(places.of_tab(Tab::first), {true, looks.second && !tabs.first_moves_both});
    if (tabs.second_wired) go(places.of_tab(Tab::second), {false, true});
  }
  return seen;
}

/// Whether the class can come to the slide going forwards: from the start or a label, by next
/// arrows only. A part that is walked backwards ends on a slide whose next arrow leads back to one
/// already seen; that slide and the ones it leads to are not reached forwards, and their way on is
/// the back arrow, which their notes say.
bool reached_forwards(const std::vector<Slide>& slides, std::size_t place) {
  const Slide& slide = slides[place];
  if (place == 0 || slide.node.has("tab")) return true;
  const auto before = std::ranges::find(slides, slide.index - 1, &Slide::index);
  if (before == slides.end()) return true;
  return before->controls.next &&
         reached_forwards(slides, static_cast<std::size_t>(before - slides.begin()));
}

/// A slide without a next control points, once it holds, to the tab of the part that follows it:
/// in the words for each way that the tab may look when the class comes there. One that is come
/// to backwards is left to its back arrow, or, with none, ends the walk back through the part that
/// its tab opens; unless that part goes on forwards, when the tab is its way on.
scene::Piece signposts(const std::vector<Slide>& slides, const Node& section, const TabBar& tabs) {
  const std::vector<std::set<TabLooks>> looks = tab_looks_on_arrival(slides, section, tabs);
  const auto may_look = [&](std::size_t place, Tab tab, bool chosen) {
    return std::ranges::any_of(looks[place + 1], [&](const TabLooks& each) {
      return (tab == Tab::first ? each.first : each.second) == chosen;
    });
  };
  struct DeadEnd {
    std::size_t place;
    bool forwards;  ///< The class comes there going forwards.
    /// It ends the walk back through the part of a tab before this one, which leads back there;
    /// the next tab opens another part, and leads on.
    bool walked_from_before = false;
  };
  scene::Pieces posts;
  std::vector<DeadEnd> dead_ends;  // Since the last slide that a tab leads to.
  for (std::size_t place = 0; place < slides.size(); ++place) {
    const Slide& slide = slides[place];
    std::vector<DeadEnd> ends_of_this_walk;
    for (const std::string& label : slide.node["tab"].texts()) {
      const std::optional<Tab> tab = tab_leading_to(label, tabs);
      for (DeadEnd end : std::exchange(dead_ends, {})) {
        if (!tab) continue;
        if (!end.forwards && !slide.controls.next && !end.walked_from_before) {
          end.walked_from_before = true;
          ends_of_this_walk.push_back(end);
          continue;
        }
        const Signposts ways{.unchosen = may_look(end.place, *tab, false),
                             .chosen = may_look(end.place, *tab, true)};
        posts.push_back(scene::on_frame(signpost(*tab, tabs, ways), slides[end.place].frames.last));
      }
    }
    dead_ends.insert(dead_ends.end(), ends_of_this_walk.begin(), ends_of_this_walk.end());
    // A slide come to backwards with no back arrow ends the walk: its next arrow, if it has one,
    // leads back to the slides just walked.
    const bool forwards = reached_forwards(slides, place);
    if (forwards ? !slide.controls.next : !slide.controls.previous) {
      dead_ends.push_back({place, forwards});
    }
  }
  // No part follows the last slide that has anything of its own: from there the class goes back
  // to the menu, unless an arrow leads on. A part that its tab opens at a slide with a back arrow
  // is walked backwards from there, and that arrow leads on, unless it leads back to a slide that
  // the class has come to going forwards. A slide before the last that has no arrow on is left
  // alone: its game, or a tab, leads on from it.
  const auto walked_back_from = [&](const Slide& slide) {
    if (!slide.node.has("tab") || !slide.controls.previous) return false;
    const auto before = std::ranges::find(slides, slide.index - 1, &Slide::index);
    return before != slides.end() &&
           !reached_forwards(slides, static_cast<std::size_t>(before - slides.begin()));
  };
  // A next arrow on it leads on only to a slide that follows it: one that shows next where no
  // slide follows leaves the class where it is.
  const auto leads_on = [&](const Slide& slide) {
    return slide.controls.next &&
           std::ranges::find(slides, slide.index + 1, &Slide::index) != slides.end();
  };
  const auto last = std::ranges::find_if(slides.rbegin(), slides.rend(), has_its_own);
  if (last != slides.rend() && !leads_on(*last) && !walked_back_from(*last)) {
    posts.push_back(scene::on_frame(menu_signpost(), last->frames.last));
  }
  // The walk back through the last part ends on a slide with no back arrow, from which no tab
  // leads on: the section ends there.
  for (const DeadEnd& end : dead_ends) {
    if (end.walked_from_before) {
      posts.push_back(scene::on_frame(menu_signpost(), slides[end.place].frames.last));
    }
  }
  return scene::layers(std::move(posts));
}

/// What stands around every slide: the header, the tabs with their signposts, the navigation
/// and the panels that drop from the header.
void place_frame(const scene::Spot& throughout, const Node& node, const Context& context,
                 const std::vector<Slide>& slides, const TabBar& tabs) {
  const scene::Style style{&context.ruler()};
  place_header(throughout, node, context);
  place_tabs(throughout, context.ruler(), tabs);
  signposts(slides, node, tabs).place(throughout, style, {});
  navigation_bar().place(throughout, style, {});
  place_panels(throughout, node, context);
}

void build_section(const scene::Spot& stage, const Node& node, const Context& context) {
  const std::vector<Slide> slides = read_slides(node);
  const TabBar tabs = read_tab_bar(node);
  const int slide_1 = slides.front().frames.first;

  Symbol timeline{.length = slides.back().frames.last, .wraps = false};
  script_tabs(timeline, node, tabs, slide_1);
  script_start_screen(timeline, node, context);

  const scene::Style style{&context.ruler()};
  const auto on_frames = [&](Span frames, int layer, std::optional<int> arrival = {}) {
    return scene::Spot{
        .holder = &timeline, .frames = frames, .outer = &stage, .layer = layer, .arrival = arrival};
  };
  constexpr int frame_layer = 10;  // Above all that a slide can put on top of its own things.
  place_start_screen(on_frames({1, slide_1 - 1}, 0), node, context);
  const int start_leaves = script_start_hiding(timeline, node, slides);
  start_button().place(on_frames({1, start_leaves}, 0), style, {});

  for (const Slide& slide : slides) {
    scene::Lines speech = script_slide(timeline, slide, node, context);
    place_slide(on_frames(shown_on(slide.node, slide.frames), 0, 0), slide.node,
                context.with_speech(std::move(speech), slide.frames.first).on_slide(slide.node));
  }
  for (const Node& stretch : node["stretches"].items()) {
    const Span frames = stretch["frames"].span();
    add_labels_and_statements(timeline.stop_on(frames.last), stretch, context);
    place_slide(on_frames(shown_on(stretch, frames), 0, 0), stretch,
                context.with_speech({}, frames.first).on_slide(stretch));
  }
  // The first tab leads to slide 1 unless the file says otherwise.
  timeline.labels.try_emplace(tabs.first_label, slide_1);
  if (tabs.second_wired) context.destination(second_tab_label, node["slides"].line());

  place_frame(on_frames({}, frame_layer), node, context, slides, tabs);
  stage.put(std::move(timeline));
}

}  // namespace

void place_slide(const scene::Spot& spot, const Node& slide, const Context& context) {
  if (const Node heading = slide["heading"]) {
    const double size =
        scene::size_to_fit(heading.text(), {30, true}, theme::heading.width, context.ruler());
    if (size < theme::smallest_type) context.complain(heading, "the heading is too long");
    scene::Spot at_once = spot;
    at_once.arrival.reset();
    scene::label(heading.text(), {size, true}, theme::ink, scene::Align::left)
        .place(at_once, {&context.ruler()}, theme::heading);
  }
  context.fit(slide, context.content(slide), spot, theme::body);
  // Keys that nothing wires are drawn as nothing, so that no dead key looks alive.
  for (const std::string& idle : slide["idle"].texts()) {
    scene::button(idle, {}).place(spot, {&context.ruler()}, {});
  }
}

scene::Piece section(const Node& node, const Context& context) {
  return scene::roomless([node, context](const scene::Spot& stage, const scene::Style&, Rect) {
    build_section(stage, node, context);
  });
}

}  // namespace tolva
