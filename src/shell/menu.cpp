/*
 * Builds the menu as a single symbol in which frame n is the page of unit n. The bar and the grid
 * of tiles are put there without a span of frames, while the ring round a tile and the list of
 * slots belong to the frame of their unit. A click on a tile holds the menu at that frame, and a
 * click on a slot or in the bar calls back to the owner of the menu. Titles, pictures and the
 * presence of movies are looked up in the folder while the symbol is built, not when it is shown.
 */
#include "shell/menu.hpp"

#include <sstream>

#include "movie/statements.hpp"
#include "player/header.hpp"
#include "scene/bar.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "shell/slots.hpp"

namespace tolva {
namespace {

using scene::label;
using scene::Piece;

constexpr Rect unit_area{16, 58, 588, 466};
constexpr Rect side{618, 58, 326, 466};
constexpr Colour dimmed{0x767F8F};

struct Unit {
  std::string title;
  std::string picture;
};

/// Without a readable menu.yaml the units still have their numbers.
std::vector<Unit> read_units(const Folder& folder) {
  std::vector<Unit> units;
  try {
    const Document document(folder.read("menu.yaml").value_or(""));
    for (const Node& unit : document.root()["units"].items()) {
      units.push_back({unit["title"].text(), unit["picture"].text()});
    }
  } catch (const Problem&) {
    // One bad unit drops the whole list, so titles are not shown for some units and missing for
    // the rest.
    units.clear();
  }
  // The builder indexes this list by unit number, so it must have exactly `menu_units` entries:
  // missing ones are left empty and extra ones cut off.
  units.resize(menu_units);
  return units;
}

std::map<std::string, std::string> read_titles(const Folder& folder) {
  std::map<std::string, std::string> titles;
  std::istringstream lines(folder.read("titles.tsv").value_or(""));
  // A line holds a stem, a tab and a title. Every line needs its tab, since the stem is read up to
  // the next tab even across the end of a line. If a stem comes twice, the later title stays.
  for (std::string stem; std::getline(lines, stem, '\t');) std::getline(lines, titles[stem]);
  return titles;
}

/// A plate that turns yellow under the pointer.
Piece pointer_lit_plate(Colour fill, Colour outline) {
  return scene::drawn([=](Painter& painter, const Look& look, Rect box) {
    const bool lit = look.mood > Mood::ready;
    const Path shape = Path::rounded(box, 12);
    painter.fill(shape, lit ? theme::cream : fill);
    painter.stroke(shape, {lit ? theme::yellow : outline, 1.5});
  });
}

// A builder is good for one `build`, which moves the symbol out. It refers to the folder and the
// choices, so both have to last until then, but the actions it makes hold copies of the callbacks
// and can outlive the choices.
class MenuBuilder {
 public:
  MenuBuilder(const Folder& folder, Ruler& ruler, const MenuChoices& choices)
      : folder_(folder), choices_(choices), style_{.ruler = &ruler, .picture = 50} {}

  Symbol build() {
    // As a button, the background keeps the pointer from the movie underneath.
    put(scene::button({}, scene::plate({theme::paper, theme::paper, 0})), stage_box);
    add_bar();
    put(scene::plate(), side);
    const std::vector<Unit> units = read_units(folder_);
    // Units count from 1, as the frames do, and the list from 0.
    for (int number = 1; number <= menu_units; ++number) {
      add_tile(number, units[number - 1]);
      add_page(number, units[number - 1]);
    }
    menu_.stop_on(1);
    return std::move(menu_);
  }

 private:
  void put(const Piece& piece, Rect box, Span frames = {}) {
    piece.place({.holder = &menu_, .frames = frames}, style_, box);
  }

  void add_button(const std::string& name, const Piece& face, Rect box, Action does) {
    put(scene::button(name, face), box);
    menu_.on(1, act::on_click(name, "choose", std::move(does)));
  }

  Action opening(std::string stem) const {
    return [open = choices_.open, stem = std::move(stem)](Clip&) { open(stem); };
  }

  bool is_present(const std::string& stem) const {
    // This must be the path that the launcher loads for the same stem, or a lesson would be marked
    // wrongly.
    return folder_.find(movie_file("Content/" + stem)).has_value();
  }

  void add_bar() {
    put(scene::bar(), theme::header);
    put(label("Tolva", {24, true}, theme::white, scene::Align::left), {20, 0, 70, 44});
    put(label("English for class 3", {15}, theme::pale_teal, scene::Align::left), {94, 3, 200, 44});
    Rect box{544, 0, 82, theme::header.height};
    // Each call moves the shared box on by its width, so the order of the calls is the order on
    // the bar: the five buttons start at 544, 626, 708, 790 and 872.
    const auto add = [&](const char* name, const char* words, Action does) {
      add_button(name, scene::pill(words), box, std::move(does));
      box.x += box.width;
    };
    add("back", "Back", [close = choices_.close](Clip&) { close(); });
    add("cover", "Cover", opening("cover"));
    add("words", "Words", opening("vocabulary"));
    add("help", "Help", opening("help_cl_3"));
    add("quit", "Quit", [quit = choices_.quit](Clip&) { quit(); });
  }

  void add_tile(int number, const Unit& unit) {
    // Eight columns by five rows have room for forty units. Unit 10 gives 9 = 1 * 8 + 1, so it
    // stands in the second row and the second column.
    const auto [row, column] = std::div(number - 1, 8);
    // The 6 added is the gap after the last tile, which needs no room. A cell is 594 / 8 = 74.25
    // wide and its tile 68.25.
    const Size cell{(unit_area.width + 6) / 8, (unit_area.height + 6) / 5};
    const Rect box{unit_area.x + column * cell.width, unit_area.y + row * cell.height,
                   cell.width - 6, cell.height - 6};
    // One movie is enough for a unit to count as present. A unit without any is drawn faint but
    // can still be opened.
    const bool any_present = std::ranges::any_of(
        slots_of_unit(number), [&](const Slot& slot) { return is_present(slot.stem()); });
    const Piece picture = any_present ? scene::picture(unit.picture)
                                      : scene::moving(scene::picture(unit.picture), faded());
    const Piece caption =
        label(std::to_string(number), {19, true}, any_present ? theme::ink : dimmed);
    add_button("unit_" + std::to_string(number),
               scene::layers({pointer_lit_plate(theme::white, theme::edge),
                              scene::column({picture, caption}, 2)}),
               box, act::hold({}, number));
    put(scene::ring({theme::yellow, 4}, 0, 12), box, {number, number});
  }

  static Motion faded() {
    // The pose is the same at any progress, so the motion serves as a plain way to dim a picture.
    return {0, [](double) { return Pose{.opacity = 0.35}; }};
  }

  void add_page(int number, const Unit& unit) {
    const Span page{number, number};
    const double x = side.x + 16;
    put(scene::picture(unit.picture), {x, side.y + 16, 56, 56}, page);
    put(label("Unit " + std::to_string(number), {17}, theme::teal, scene::Align::left),
        {x + 68, side.y + 18, 230, 22}, page);
    put(label(unit.title, {21, true}, theme::ink, scene::Align::left),
        {x + 68, side.y + 42, 236, 28}, page);

    double y = side.y + 88;
    int place = 0;
    for (const Slot& slot : slots_of_unit(number)) {
      // Slots come in threes under a heading, which is taken from the first of the three. The
      // first heading is at y = 146 with slots at 176, 226 and 276, and the next heading follows
      // at 330.
      if (place % 3 == 0) {
        put(label(group_title(slot.stem(), number), {16, true}, theme::teal, scene::Align::left),
            {x, y, 290, 26}, page);
        y += 30;
      }
      const std::string name = "slot_" + std::to_string(place + 1);
      put(scene::button(name, slot_face(slot.stem(), place % 3)), {x, y, 294, 44}, page);
      // Every page uses the names `slot_1`, `slot_2` and so on again, so the click is set on the
      // frame of the page and not on frame 1 as for the other buttons.
      menu_.on(number, act::on_click(name, "choose", opening(slot.stem())));
      y += ++place % 3 == 0 ? 54 : 50;
    }
  }

  static std::string group_title(const std::string& stem, int menu_unit) {
    const auto place = place_in_course(stem);
    // A stem with no place in the course is taken to be a list of words.
    if (!place) return "Words";
    // The unit is named just when the lessons belong to another one than the page: "Unit 3 ·
    // Lessons ..." on the page of unit 4, but "Lessons ..." on that of unit 3.
    const bool elsewhere = place->unit != std::to_string(menu_unit);
    return (elsewhere ? "Unit " + place->unit + " · " : "") + "Lessons " + place->lessons;
  }

  Piece slot_face(const std::string& stem, int section) const {
    const bool present = is_present(stem);
    // The section is the place within its three, 0 to 2, which gives the letters a to c.
    const std::string letter(1, static_cast<char>('a' + section));
    const auto known = titles_.find(stem);
    // A missing movie hides its title even when one is known. A movie without a title falls back
    // on its letter, such as "Section b".
    const std::string title = !present                 ? "No lesson here"
                              : known != titles_.end() ? known->second
                                                       : "Section " + letter;
    const Colour ink = present ? theme::ink : dimmed;
    const Colour disc = present ? theme::yellow : theme::edge;
    const Piece badge = scene::at_least(
        scene::layers({scene::plate({disc, disc, 15}), label(letter, {17, true}, ink)}), {30, 30});
    // Of the 294 of the button, 16 go to the padding, 30 to the badge and 10 to the gap, which
    // leaves 238 for the title.
    const double size = scene::size_to_fit(title, {18}, 236, *style_.ruler);
    const Colour fill = present ? theme::mist : theme::white;
    return scene::layers(
        {pointer_lit_plate(fill, theme::mist),
         scene::padded(scene::flush_left(scene::row({badge, label(title, {size}, ink)}, 10)), 8,
                       0)});
  }

  const Folder& folder_;
  const MenuChoices& choices_;
  scene::Style style_;
  // This is read from `folder_`, which therefore has to be declared before it.
  std::map<std::string, std::string> titles_ = read_titles(folder_);
  Symbol menu_{.class_name = "menu"};
};

}  // namespace

Symbol menu_symbol(const Folder& folder, Ruler& ruler, const MenuChoices& choices) {
  return MenuBuilder(folder, ruler, choices).build();
}

}  // namespace tolva
