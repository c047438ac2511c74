#include "exercises/word_board.hpp"

#include <map>
#include <set>
#include <span>

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "toolkit/cell.hpp"

namespace tolva {
namespace {

using scene::Piece;

/// A word with its key, or else the letter that heads the words after it.
struct Brick {
  std::string text;
  std::string button;
  std::string recording;
  std::string picture;  ///< Only where there is a true one.
  Span card;            ///< The frames of the card clip that show this word large.

  bool is_letter() const { return button.empty(); }
};

std::string numbered(int number) {
  return "btn_" + std::to_string(number);
}

std::string recording_of(std::string word) {
  std::ranges::replace(word, ' ', '_');
  return "snd/" + lower_case(word) + ".mp3";
}

/// The buttons that the numbering passes over.
std::set<std::string> reserved_buttons(const Node& board) {
  std::set<std::string> reserved;
  for (const int number : board["skips"].frames()) reserved.insert(numbered(number));
  for (const std::string& idle : board["idle"].texts()) reserved.insert(idle);
  for (const Node& letter : board["words"].entries()) {
    for (const Node& word : letter.items()) {
      if (word.has("button") && !reserved.insert(word["button"].text()).second) {
        word["button"].fail("this button is taken");
      }
    }
  }
  return reserved;
}

/// `pictures:` gives a picture to those words that have a true one: a word, then its picture.
std::map<std::string, std::string> read_pictures(const Node& board, const Context& context) {
  std::map<std::string, std::string> pictures;
  for (const Node& entry : board["pictures"].entries()) {
    pictures[entry.key()] = context.picture(entry);
  }
  return pictures;
}

// The card says the word again, large, for as long as its recording lasts and a little more.

constexpr int least_card_frames = frames_per_second * 3 / 2;
constexpr int card_lingers = frames_per_second * 3 / 4;

int card_length(const std::string& recording, const Context& context) {
  const scene::Lines lines = context.lines_of(recording, 1);
  const int spoken = lines.empty() ? 0 : lines.back().frames.last;
  return std::max(least_card_frames, spoken + card_lingers);
}

std::vector<Brick> read_bricks(const Node& board, const Context& context) {
  const std::set<std::string> reserved = reserved_buttons(board);
  std::map<std::string, std::string> pictures = read_pictures(board, context);
  auto next_button = [&, number = board["first"].frame(1)]() mutable {
    while (reserved.contains(numbered(number))) ++number;
    return numbered(number++);
  };
  std::vector<Brick> bricks;
  int card_frame = 2;  // Frame 1 of the card clip shows nothing.
  for (const Node& letter : board["words"].entries()) {
    bricks.push_back({letter.key()});
    for (const Node& word : letter.items()) {
      Brick& brick = bricks.emplace_back();
      brick.text = word.or_self("word").text();
      brick.button = word.has("button") ? word["button"].text() : next_button();
      brick.recording = context.recording(word["says"].text(recording_of(brick.text)), word);
      if (const auto known = pictures.find(brick.text); known != pictures.end()) {
        brick.picture = known->second;
        pictures.erase(known);
      }
      brick.card = {card_frame, card_frame + card_length(brick.recording, context) - 1};
      card_frame = brick.card.last + 1;
    }
  }
  if (bricks.empty()) board["words"].fail("expected a list of words for each letter");
  for (const auto& [word, picture] : pictures) {
    context.complain(board["pictures"][word], "there is no word \"" + word + "\" on this board");
  }
  return bricks;
}

constexpr std::string_view card_class = "word_card";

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

// The wall. A board sets all its words in one size, the largest in which they fit. Where that is
// too small to read from the back of the room, the board shows its letters a few at a time, on
// pages that keys above the wall turn; every word keeps its key, and its place in the order.

constexpr Rect wall{8, 49, 944, 425};
constexpr double least_type = 19;
constexpr double readable_type = 24;
constexpr double most_type = 34;
constexpr double key_gap = 4;  ///< Drawn between keys, where a touch still counts.
constexpr std::size_t most_pages = 3;

constexpr double page_key_height = 50;
constexpr Rect page_keys{wall.x, wall.y, wall.width, page_key_height};
constexpr Rect page_wall{wall.x, wall.y + page_key_height + 10, wall.width,
                         wall.height - page_key_height - 10};

/// The size of a board's words, and of the keys that bear them.
struct Measure {
  double type = least_type;
  double key_height = 40;

  static Measure of(double type) { return {type, std::max(40.0, type * 2.1)}; }
};

using Row = std::span<const Brick>;

struct Plan {
  Measure measure;
  Rect wall;
  std::vector<Row> rows;
  std::vector<bool> full;  ///< Whether a row is spread across the whole wall.

  bool fits() const { return static_cast<double>(rows.size()) * measure.key_height <= wall.height; }
};

double width_of(const Brick& brick, const Measure& measure, Ruler& ruler) {
  const double type = measure.type;
  if (brick.is_letter()) return measure.key_height;
  return std::max(measure.key_height, ruler.width(brick.text, {type}) + type * 0.6) + key_gap;
}

double width_of(Row row, const Measure& measure, Ruler& ruler) {
  double width = 0;
  for (const Brick& brick : row) width += width_of(brick, measure, ruler);
  return width;
}

/// Rows of as many words as fit. With `letters_apart`, each letter begins a row of its own.
Plan plan_in(Row bricks, const Measure& measure, Rect room, Ruler& ruler, bool letters_apart) {
  Plan plan{measure, room};
  while (!bricks.empty()) {
    std::size_t count = 1;
    for (double width = width_of(bricks[0], measure, ruler); count < bricks.size(); ++count) {
      width += width_of(bricks[count], measure, ruler);
      if (width > room.width || (letters_apart && bricks[count].is_letter())) break;
    }
    // A letter stays with its first word.
    if (count > 1 && bricks[count - 1].is_letter()) --count;
    const bool more_of_it = count < bricks.size() && !bricks[count].is_letter();
    plan.rows.push_back(bricks.first(count));
    plan.full.push_back(letters_apart ? more_of_it : count < bricks.size());
    bricks = bricks.subspan(count);
  }
  return plan;
}

/// The words in this size, each letter on rows of its own if that fits.
std::optional<Plan> plan_at(Row bricks, const Measure& measure, Rect room, Ruler& ruler) {
  for (const bool apart : {true, false}) {
    Plan plan = plan_in(bricks, measure, room, ruler, apart);
    if (plan.fits()) return plan;
  }
  return std::nullopt;
}

/// The letters, each with its words, in order: what a page holds whole.
std::vector<Row> letters_of(Row bricks) {
  std::vector<Row> letters;
  while (!bricks.empty()) {
    std::size_t count = 1;
    while (count < bricks.size() && !bricks[count].is_letter()) ++count;
    letters.push_back(bricks.first(count));
    bricks = bricks.subspan(count);
  }
  return letters;
}

/// Pages of whole letters in this size, as few as may be, or none if a letter is too long.
std::vector<Plan> pages_at(Row bricks, const Measure& measure, Ruler& ruler) {
  std::vector<Plan> pages;
  const std::vector<Row> letters = letters_of(bricks);
  for (std::size_t first = 0; first < letters.size();) {
    std::optional<Plan> page;
    std::size_t end = first;
    while (end < letters.size()) {
      const Row run{letters[first].data(), letters[end].data() + letters[end].size()};
      std::optional<Plan> longer = plan_at(run, measure, page_wall, ruler);
      if (!longer) break;
      page = std::move(longer);
      ++end;
    }
    if (!page) return {};
    pages.push_back(std::move(*page));
    first = end;
  }
  return pages;
}

/// One page in the largest size that fits; or else, if that is too small to read, the fewest
/// pages in the largest readable size.
std::vector<Plan> best_pages(Row bricks, Ruler& ruler) {
  for (double type = most_type; type >= least_type; type -= 0.5) {
    if (std::optional<Plan> one = plan_at(bricks, Measure::of(type), wall, ruler)) {
      if (type >= readable_type) return {std::move(*one)};
      break;
    }
  }
  for (double type = most_type; type >= readable_type; type -= 0.5) {
    std::vector<Plan> pages = pages_at(bricks, Measure::of(type), ruler);
    if (!pages.empty() && pages.size() <= most_pages) return pages;
  }
  for (double type = readable_type; type >= least_type; type -= 0.5) {
    if (std::optional<Plan> one = plan_at(bricks, Measure::of(type), wall, ruler)) return {*one};
  }
  return {plan_in(bricks, Measure::of(least_type), wall, ruler, false)};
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

/// Where each word's key ended up.
using Places = std::map<const Brick*, Rect>;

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

/// The word large, with its picture if it has one, over the half of the wall away from its key,
/// so that the class sees which word was touched.
Piece card_of(const Brick& brick, Rect key, Ruler& ruler) {
  const bool has_picture = !brick.picture.empty();
  const Size size{440, has_picture ? 380.0 : 220.0};
  const double left = key.centre().x < wall.centre().x ? wall.centre().x : wall.x;
  const Rect box{left + (wall.width / 2 - size.width) / 2, wall.centre().y - size.height / 2,
                 size.width, size.height};
  const double type = scene::size_to_fit(brick.text, {has_picture ? 64.0 : 80.0}, 380, ruler);
  scene::Pieces inside;
  if (has_picture) {
    inside.push_back(
        scene::pinned(scene::picture(brick.picture), {box.x + 110, box.y + 30, 220, 220}));
  }
  const double words_top = has_picture ? box.y + 260 : box.y + 20;
  inside.push_back(
      scene::pinned(scene::label(brick.text, {type}),
                    {box.x + 20, words_top, box.width - 40, box.bottom() - words_top - 20}));
  const Piece card = scene::layers(
      {scene::pinned(scene::plate({theme::white, theme::teal, 28}), box),
       scene::pinned(scene::ring({theme::teal, 5}, 2.5, 26), box), scene::layers(inside)});
  return scene::during(scene::popping(scene::floating(card)), brick.card);
}

Piece card_clip(const std::vector<Brick>& bricks, const Places& places, Ruler& ruler) {
  Symbol card{
      .class_name = std::string(card_class), .length = bricks.back().card.last, .wraps = false};
  card.stop_on(1);
  scene::Pieces cards;
  for (const Brick& brick : bricks) {
    if (brick.is_letter()) continue;
    card.on(brick.card.last, [](Clip& self) { self.jump_and_stop(1); });
    cards.push_back(card_of(brick, places.at(&brick), ruler));
  }
  return scene::floating(scene::clip(card, {}, scene::layers(std::move(cards))));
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
