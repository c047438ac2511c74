#include "player/tabs.hpp"

#include "player/header.hpp"

#include "scene/clips.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

constexpr double selected_y = 8;
constexpr double unselected_y = 4.2;
constexpr Rect tab_box{0, 0, 68, 36};
constexpr Font tab_font{16, true};

double x_of(Tab tab) {
  return tab == Tab::first ? 323.45 : 395.2;
}

const char* name_of(Tab tab) {
  return tab == Tab::first ? first_tab_key : second_tab_key;
}

std::string title_of(Tab tab) {
  return tab == Tab::first ? "Lesson" : "More";
}

Symbol tab_symbol(Tab tab, Ruler& ruler) {
  const std::string words = title_of(tab);
  const Point baseline{(tab_box.width - ruler.width(words, tab_font)) / 2, 23.5};
  const auto draw = [=](Painter& painter, const Look& look) {
    const bool selected = look.clip.position().y == selected_y;
    painter.fill(Path::rounded(tab_box, 9), selected ? theme::paper : theme::dark_teal);
    if (selected) painter.fill(Path::rounded({0, 20, tab_box.width, 17}, 0), theme::paper);
    const Colour unselected = look.mood == Mood::ready ? theme::white : theme::yellow;
    painter.text(words, baseline, tab_font, selected ? theme::ink : unselected);
  };
  return {.role = Symbol::Role::button,
          .unseen_until_wired = true,
          .figure = Figure{tab_box, draw, words, tab_font.size}};
}

}  // namespace

void place_tabs(const scene::Spot& spot, Ruler& ruler, const TabBar& bar) {
  spot.put(tab_symbol(Tab::first, ruler), name_of(Tab::first), {},
           {x_of(Tab::first), unselected_y});
  if (bar.second_name.empty()) return;
  spot.put(tab_symbol(Tab::second, ruler), bar.second_name, {}, {x_of(Tab::second), unselected_y});
}

namespace {

constexpr int reading_time = 48;
// A signpost stands between the tabs and the fullest bar of panels, with a gap on either side.
const double signpost_left = x_of(Tab::second) + tab_box.width + 4;

/// The words of a signpost, once the class has had time to read the slide, and a ring that glows
/// round the key that they name. The arrow points left, at what stands there.
scene::Piece sign(const std::string& words, Font font, bool points, Rect ring, double radius) {
  const scene::Piece glow = scene::drawn([radius](Painter& painter, const Look&, Rect box) {
    painter.stroke(Path::rounded(box, radius), {theme::yellow, 3});
  });
  Motion pulse = scene::motions::named("pulse").value_or(Motion{});
  pulse.delay = reading_time;
  scene::Pieces line{scene::label(words, font, theme::white)};
  if (points) line.insert(line.begin(), scene::icon(scene::Icon::previous, theme::white, 18));
  return scene::layers(
      {scene::pinned(
           scene::moving(scene::row(std::move(line), 4), scene::motions::arrive(reading_time)),
           {signpost_left, 2, panels_right - panels_room - 8 - signpost_left,
            theme::header.height - 2}),
       scene::pinned(scene::moving(glow, pulse), ring)});
}

}  // namespace

scene::Piece signpost(Tab tab, const TabBar& bar, Signposts ways) {
  if (tab == Tab::second && !bar.second_wired) return {};
  const Rect tab_place = tab_box.moved({x_of(tab), unselected_y});
  const std::string key = tab == Tab::first ? name_of(tab) : bar.second_name;

  // Which tab looks chosen depends on the way that the pupil came, so it is seen to only here. A
  // tab that looks chosen leads on all the same, but a child would not think to touch it again
  // unless told.
  // Its arrow points left, at the tab beside it: Lesson stands beyond More, which it would seem
  // to point at, so the ring alone shows Lesson.
  const bool points = tab == Tab::second || !bar.second_wired;
  const auto post = [&](bool again) {
    const std::string words = "Touch " + title_of(tab) + (again ? " again" : "") + " to go on";
    const scene::Piece look =
        sign(words, again ? Font{14, true} : tab_font, points, tab_place.inset(-2.5, -1.5), 11);
    Symbol symbol;
    symbol.on(1, [key, again](Clip& self) {
      const Clip* tab_key = self.parent().find(key);
      const bool leads_on = tab_key != nullptr && tab_key->visible() && !tab_key->wires().empty();
      self.set_visible(leads_on && (tab_key->position().y == selected_y) == again);
    });
    return scene::clip(symbol, {}, look);
  };
  return scene::layers(
      {ways.unchosen ? post(false) : scene::Piece{}, ways.chosen ? post(true) : scene::Piece{}});
}

scene::Piece menu_signpost() {
  // Menu stands at the far end of the header, beyond the title and the tabs, which an arrow would
  // seem to point at: the ring alone shows Menu.
  const Rect pill = theme::menu_place.inset(3, 7);
  return sign("Touch Menu to go on", tab_font, false, pill.inset(-2.5, -1.5), 17);
}

std::optional<Tab> tab_leading_to(std::string_view label, const TabBar& bar) {
  if (label == second_tab_label) return Tab::second;
  if (label == bar.first_label) return Tab::first;
  return std::nullopt;
}

Action select_tab(Tab tab, bool selected) {
  return [=](Clip& timeline) {
    timeline.child(name_of(tab)).move_to({x_of(tab), selected ? selected_y : unselected_y});
  };
}

Action wire_tabs(const TabBar& bar) {
  std::vector<Action> first{act::jump({}, bar.first_label), select_tab(Tab::first)};
  if (bar.first_moves_both) first.push_back(select_tab(Tab::second, false));
  const Action second = act::all(
      {act::jump({}, second_tab_label), select_tab(Tab::second), select_tab(Tab::first, false)});
  std::vector<Action> wirings{act::on_click(name_of(Tab::first), "tab", act::all(first))};
  if (bar.second_wired) wirings.push_back(act::on_click(name_of(Tab::second), "tab", second));
  return act::all(std::move(wirings));
}

}  // namespace tolva
