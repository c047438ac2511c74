#include "exercises/word_board/kind.hpp"

#include "exercises/word_board/cards.hpp"
#include "exercises/word_board/pages.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"
#include "toolkit/cell.hpp"

namespace tolva {
namespace {

using scene::Piece;
using namespace word_wall;

/// The word's one handler: it says the word, and if that can be heard, shows its card.
Action wire_word(const Brick& brick) {
  return [button = brick.button, recording = brick.recording,
          frame = brick.card.first](Clip& board) {
    board.wire(board.child(button), Gesture::click, "say", [=](Clip& self, Clip& key) {
      const StartedSound& sound = key.memory<StartedSound>() = self.stage().play_sound(recording);
      if (!sound.channel) return;
      for (const auto& child : self.children()) {
        if (child->symbol().class_name == card_class) child->jump_and_play(frame);
      }
    });
  };
}

/// The joints between keys are only drawn, so that no touch falls between two words.
Piece face_of(const Brick& brick, const Measure& measure) {
  const auto draw = [letter = brick.is_letter(), key_height = measure.key_height](
                        Painter& painter, const Look& look, Rect box) {
    const std::string kind =
        letter ? "letter" : "word " + std::to_string(static_cast<int>(look.mood));
    scene::draw_kept(painter, kind + " key", box, [&](Painter& on) {
      const double down = (box.height - key_height) / 2 + key_gap / 2;
      const Rect whole{box.x + key_gap / 2, box.y + down, box.width - key_gap,
                       box.height - 2 * down};
      const double radius = whole.height * 0.3;
      if (letter) return on.fill(Path::rounded(whole, radius), theme::teal);
      const double depth = 3;
      const Rect top{whole.x, whole.y + (look.mood == Mood::pressed ? depth : 0), whole.width,
                     whole.height - depth};
      on.fill(Path::rounded(whole, radius), theme::dark_yellow);
      on.fill(Path::rounded(top, radius), scene::key_colour(look.mood));
    });
  };
  const double type = measure.type;
  const Piece words = brick.is_letter() ? scene::label(brick.text, {type * 1.2, true}, theme::white)
                                        : scene::label(brick.text, {type});
  return scene::layers({scene::drawn(draw), words});
}

// On a board of pages, everything of page k has the class "word page k", so that turning to a page
// is showing what has its class and hiding the rest.
constexpr std::string_view page_class = "word page ";
constexpr std::string_view page_key_class = "word page key ";
constexpr std::string_view chosen_class = "word page chosen ";

std::string numbered_class(std::string_view kind, std::size_t page) {
  return std::string(kind) + std::to_string(page);
}

/// A page's words in their rows, or all of a board's words if `page` is nothing.
Places build_wall(const Plan& plan, const scene::Spot& spot, const scene::Style& style,
                  std::optional<std::size_t> page) {
  Ruler& ruler = *style.ruler;
  const Measure& measure = plan.measure;
  const Rect room = plan.wall;
  const auto rows = static_cast<double>(plan.rows.size());
  const double height = std::min(measure.key_height * 1.6, room.height / rows);
  double y = room.centre().y - height * rows / 2;
  const std::string of_page = page ? numbered_class(page_class, *page) : "";
  Places places;
  for (std::size_t index = 0; index < plan.rows.size(); ++index) {
    const Row row = plan.rows[index];
    const double spare =
        (room.width - width_of(row, measure, ruler)) / static_cast<double>(row.size());
    const double extra = plan.full[index] ? spare : std::min(spare, key_gap);
    for (Rect box{room.x, y, 0, height}; const Brick& brick : row) {
      box.x = box.right();
      box.width = width_of(brick, measure, ruler) + extra;
      const Piece face = face_of(brick, measure);
      const Symbol::Role role = brick.is_letter() ? Symbol::Role::clip : Symbol::Role::button;
      if (!page && brick.is_letter()) {
        face.place(spot, style, box);
      } else {
        scene::clip({.class_name = of_page, .role = role}, brick.button, face)
            .place(spot, style, box);
      }
      places[&brick] = box;
    }
    y += height;
  }
  return places;
}

/// The first and last letter of a page, as its key says them.
std::string letters_on(const Plan& page) {
  const std::string first = page.rows.front().front().text;
  std::string last = first;
  for (const Row row : page.rows) {
    for (const Brick& brick : row) {
      if (brick.is_letter()) last = brick.text;
    }
  }
  return first == last ? first : first + "–" + last;
}

/// The keys that turn the pages, in a row above the wall; a bar marks the page that is shown.
void build_page_keys(const std::vector<Plan>& pages, const scene::Spot& spot,
                     const scene::Style& style) {
  const double width = std::min(200.0, page_keys.width / static_cast<double>(pages.size()));
  const double left = page_keys.centre().x - width * static_cast<double>(pages.size()) / 2;
  for (std::size_t page = 0; page < pages.size(); ++page) {
    const Rect box{left + width * static_cast<double>(page), page_keys.y, width - 12,
                   page_key_height - 6};
    const Piece face =
        scene::key(scene::label(letters_on(pages[page]), {readable_type * 1.25, true}));
    scene::clip({.class_name = numbered_class(page_key_class, page), .role = Symbol::Role::button},
                "", face)
        .place(spot, style, box);
    const Rect bar{box.x + 8, box.bottom() + 2, box.width - 16, 4};
    scene::clip({.class_name = numbered_class(chosen_class, page)}, "",
                scene::plate({theme::teal, theme::teal, 2}))
        .place(spot, style, bar);
  }
}

/// Shows page `shown` of the board, and its bar, and hides the others.
void turn_to(Clip& board, std::size_t shown) {
  for (const auto& child : board.children()) {
    const std::string& name = child->symbol().class_name;
    for (const std::string_view kind : {page_class, chosen_class}) {
      if (name.starts_with(kind) && !name.starts_with(page_key_class)) {
        child->set_visible(name == numbered_class(kind, shown));
      }
    }
  }
}

/// Wires the keys of the pages that the board has, and turns to the first.
Action wire_pages() {
  return [](Clip& board) {
    bool paged = false;
    for (const auto& child : board.children()) {
      const std::string& name = child->symbol().class_name;
      if (!name.starts_with(page_key_class)) continue;
      const std::size_t page = std::stoul(name.substr(page_key_class.size()));
      board.wire(*child, Gesture::click, "page",
                 [page](Clip& self, Clip&) { turn_to(self, page); });
      paged = true;
    }
    if (paged) turn_to(board, 0);
  };
}

}  // namespace

Piece word_board(const Node& node, const Context& context) {
  Draft board = read_draft(node, context);
  const std::vector<Brick> bricks = read_bricks(node, context);
  for (const Brick& brick : bricks) {
    if (!brick.is_letter()) board.symbol.on(1, wire_word(brick));
  }

  board.symbol.on(1, wire_pages());

  scene::Pieces pieces{
      scene::roomless([=](const scene::Spot& spot, const scene::Style& style, Rect) {
        const std::vector<Plan> pages = best_pages(bricks, *style.ruler);
        if (!pages.front().fits()) {
          context.complain(node["words"], "these are too many words for one board");
        }
        Places places;
        for (std::size_t page = 0; page < pages.size(); ++page) {
          const auto which = pages.size() > 1 ? std::optional{page} : std::nullopt;
          places.merge(build_wall(pages[page], spot, style, which));
        }
        if (pages.size() > 1) build_page_keys(pages, spot, style);
        card_clip(bricks, places, *style.ruler).place(spot, style, wall);
      }),
      context.content(node)};
  for (const std::string& idle : node["idle"].texts()) pieces.push_back(scene::button(idle, {}));
  return board.finish(scene::layers(std::move(pieces)));
}

}  // namespace tolva
