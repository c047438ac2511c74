#include "movie/arrangements.hpp"

#include <algorithm>
#include <iterator>
#include <sstream>
#include <utility>

#include "movie/calendar_arrangement.hpp"
#include "movie/modifiers.hpp"
#include "movie/spoken_arrangements.hpp"
#include "scene/cards.hpp"
#include "scene/footer.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/pictures.hpp"
#include "scene/scenery.hpp"
#include "scene/table.hpp"
#include "scene/text.hpp"
#include "scene/writing.hpp"

namespace tolva {
namespace {

using scene::Piece;

/// Lines of handwriting one above another, as "*3* (3 3 3) _ _" over "*4* (4 4 4) _ _", or taking
/// turns in one place, are laid out alike where they have the same words and runs: their columns
/// line up, and what they share does not move.
Context laid_out_alike(const Node& list, const Context& context) {
  if (!list.is_list()) return context;
  std::vector<std::string> writings;
  for (const Node& item : list.items()) {
    if (item.is_map() && item.has("writing") && !item.has("kind")) {
      writings.push_back(item["writing"].text());
    }
  }
  if (writings.size() < 2) return context;
  return context.taking_turns_with(std::move(writings));
}

/// How many things the counting group of a cell of a row, column, grid or set of cards counts:
/// the largest, if the cell's card, column or list holds several. One in a row or grid of its own
/// belongs to what stands beside it there.
int count_in(const Node& cell) {
  if (cell.is_list()) {
    int most = 0;
    for (const Node& item : cell.items()) most = std::max(most, count_in(item));
    return most;
  }
  if (!cell.is_map()) return 0;
  if (cell.has("count") && cell.has("picture")) return cell["count"].whole(0, 100);
  for (const char* holder : {"card", "column", "layers"}) {
    if (cell.has(holder)) return count_in(cell[holder]);
  }
  return 0;
}

/// Counting groups of more than ten, side by side or one above another, are there to be compared,
/// and so they are grouped alike. So are groups of ten and ten only, as the tens of a number are
/// counted one by one: each is a framed ten.
scene::Pieces side_by_side(scene::Pieces pieces, const Node& list) {
  int groups = 0;
  int largest = 0;
  int tens = 0;
  int others = 0;
  for (const Node& cell : list.items()) {
    const int count = count_in(cell);
    if (count == 10) ++tens;
    if (count > 0 && count != 10) ++others;
    if (count <= 10) continue;
    ++groups;
    largest = std::max(largest, count);
  }
  if (tens >= 2 && others == 0) {
    groups = tens;
    largest = 10;
  }
  if (groups < 2) return pieces;
  for (Piece& piece : pieces) piece = scene::compared(piece, largest);
  return pieces;
}

Piece in_grid(scene::Pieces pieces, const Node& node) {
  const int columns = node["columns"].whole(1, 20, 0);
  return scene::grid(std::move(pieces), columns, columns > 6 ? 8 : theme::gap);
}

scene::Finish finish_of(const Node& node) {
  return node["finish"].choice<scene::Finish>({{"plain", scene::plain_finish},
                                               {"cream", scene::cream_finish},
                                               {"right", scene::right_finish},
                                               {"wrong", scene::wrong_finish}});
}

Piece checked_note(const Piece& words, const Node& node, const Context& context) {
  // The words keep as far from the ends of their plate as its rounded corners reach, or they
  // look squeezed into it, although nothing is cut.
  const double width = words.measure({&context.ruler(), theme::smallest_type}, 0).width;
  if (width > theme::note.width - 2 * theme::corner) {
    context.complain(node, "the note is too long for the footer");
  }
  return scene::note(words);
}

Piece show(const Node& node, const Context& context) {
  return context.thing(node["show"]);
}

bool is_lone_picture(const Node& item) {
  return item.is_map() && item.has("picture") && !item.has("count") && !item.has("button") &&
         !item.has("kind");
}

bool is_key(const Node& item) {
  return item.is_map() && item.has("button") && !item.has("kind");
}

Piece row(const Node& node, const Context& context) {
  constexpr double gap = 20;
  const std::vector<Node> items = node["row"].items();
  scene::Pieces pieces = side_by_side(context.things(node["row"]), node["row"]);
  // A picture and the key that tells of it.
  if (items.size() == 2 && is_key(items[0]) != is_key(items[1]) &&
      is_lone_picture(items[is_key(items[0]) ? 1 : 0])) {
    const bool key_first = is_key(items[0]);
    return scene::picture_and_key(pieces[key_first ? 1 : 0], pieces[key_first ? 0 : 1], key_first,
                                  gap);
  }
  return scene::row(std::move(pieces), gap);
}

Piece column(const Node& node, const Context& context) {
  const Node list = node["column"];
  return scene::column(side_by_side(laid_out_alike(list, context).things(list), list));
}

Piece grid(const Node& node, const Context& context) {
  return in_grid(side_by_side(context.things(node["grid"]), node["grid"]), node);
}

Piece card(const Node& node, const Context& context) {
  const Node inside = node["card"];
  return scene::card(laid_out_alike(inside, context).thing(inside), finish_of(node));
}

/// Whether a card's content comes later than the slide, with a line of the recording or at a
/// frame of its own.
bool comes_later(const Node& item) {
  return item.is_map() && !item.has("kind") && !item.has("button") &&
         (item.has("from_line") || item.has("from") || item.has("after_speech"));
}

Piece cards(const Node& node, const Context& context) {
  const std::vector<Node> items = node["cards"].items();
  scene::Pieces pieces = context.things(node["cards"]);
  // Cards one under another, each with a row of things, read as a list: each row begins at the
  // left of its card, so that pictures of one size stand over each other and the words beside
  // them begin in one line.
  const bool listed = node["columns"].whole(1, 20, 0) == 1;
  const auto in_card = [&](const Piece& content, const Node& item) {
    const bool a_row = item.is_map() && item.has("row");
    const Piece held = scene::card(content, finish_of(node));
    return listed && a_row ? scene::flush_left(held) : held;
  };
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    // A card comes with what it holds, and moves as it does: an empty card that waits for its
    // words reads as one that has lost them. Its mark lies inside it, or the card would hide it.
    if (!comes_later(items[i])) {
      pieces[i] = in_card(pieces[i], items[i]);
      continue;
    }
    const Piece held =
        marked_as_said(named(context.content(items[i]), items[i]), items[i], context);
    pieces[i] = modified(in_card(held, items[i]), items[i], context, false);
  }
  return in_grid(side_by_side(std::move(pieces), node["cards"]), node);
}

Piece table(const Node& node, const Context& context) {
  std::vector<scene::Pieces> rows;
  if (node.has("head")) rows.push_back(context.things(node["head"]));
  for (const Node& cells : node["table"].items()) rows.push_back(context.things(cells));
  return scene::table(std::move(rows), node.has("head"));
}

/// The words of a part of a sentence that is words, plain or with a look of its own, with the
/// stars that mark letters left out; none for a gap, a key or a picture.
std::string words_in(const Node& item) {
  if (!item.is_text() && !(item.is_map() && item.has("text"))) return {};
  std::string words = item.is_text() ? item.text() : item["text"].text();
  std::erase(words, '*');
  return words;
}

/// Whether a part of a sentence begins with a mark such as a full stop, marked or not ("*.*").
bool begins_with_a_mark(const Node& item) {
  const std::string words = words_in(item);
  return !words.empty() && std::string_view(".,;:!?").find(words.front()) != std::string_view::npos;
}

/// Whether a part of a sentence is only a mark, as the full stop that ends it, marked or not.
bool is_lone_mark(const Node& item) {
  return begins_with_a_mark(item) && words_in(item).size() == 1;
}

/// `part`, keeping as close to what comes before it as a full stop does to its word.
Piece clinging(Piece part) {
  scene::Traits traits = part.traits();
  traits.clings = true;
  return scene::with_traits(part, traits);
}

/// Whether a part of a sentence is a gap, or holds one in turn with what comes in its place.
bool is_gap(const Node& item) {
  if (!item.is_map()) return false;
  if (item.has("gap")) return true;
  if (!item.has("layers")) return false;
  const std::vector<Node> layers = item["layers"].items();
  return std::ranges::any_of(layers, [](const Node& layer) { return is_gap(layer); });
}

/// The words of a part of a sentence one by one, so that the lines break between them, unless
/// marked words run over a space.
std::vector<std::string> words_of(const std::string& part) {
  std::vector<std::string> words;
  std::istringstream in(part);
  for (std::string word; in >> word;) {
    if (std::ranges::count(word, '*') % 2 != 0) return {part};
    words.push_back(word);
  }
  return part.find('\n') == std::string::npos && !words.empty() ? words
                                                                : std::vector<std::string>{part};
}

Piece sentence(const Node& node, const Context& context) {
  // A full stop or a comma after a gap or a key keeps close to it, as it would to a word; so
  // does a gap that ends the sentence, before its full stop or in its place, which never stands
  // alone on a line: it is where the last word or the mark goes. Lines break between the words
  // of such a sentence, not inside its parts, so that the gap follows the last word even where
  // the sentence takes two lines.
  scene::Pieces parts;
  const Context among_words = context.among_words_of_a_sentence();
  const std::vector<Node> items = node["sentence"].items();
  auto closing = items.end();
  if (items.size() > 1 && is_gap(items.back())) {
    closing = items.end() - 1;
  } else if (items.size() > 2 && is_lone_mark(items.back()) && is_gap(items.end()[-2])) {
    closing = items.end() - 2;
  }
  const bool ends_in_a_gap = closing != items.end();
  for (auto item = items.begin(); item != items.end(); ++item) {
    if (ends_in_a_gap && item < closing && item->is_text()) {
      // A mark that begins the words, after a gap, keeps close to the gap.
      bool clings = begins_with_a_mark(*item);
      for (std::string& word : words_of(item->text())) {
        Piece part = scene::text(std::move(word));
        parts.push_back(std::exchange(clings, false) ? clinging(std::move(part)) : std::move(part));
      }
      continue;
    }
    const bool before_a_mark = item + 1 != items.end() && begins_with_a_mark(*(item + 1));
    Piece part = (before_a_mark ? among_words.followed_by_a_mark() : among_words).thing(*item);
    // What comes in the place of the closing gap, as its mark, begins where the gap does.
    const bool closes = item == closing;
    // Before the full stop, it ends against the stop instead.
    if (closes && !before_a_mark) part = scene::flush_left(part);
    // A gap of its own is a word to write, a space after the last; one that a mark comes in
    // keeps as close to the word as the mark will.
    if (closes && item->has("gap")) {
      scene::Traits traits = part.traits();
      traits.keeps_on_line = true;
      part = scene::with_traits(part, traits);
    } else if (closes || begins_with_a_mark(*item)) {
      part = clinging(std::move(part));
    }
    parts.push_back(std::move(part));
  }
  return scene::styled(scene::flow_of_words(std::move(parts)),
                       [](scene::Style& style) { style.big_figures = false; });
}

Piece layers(const Node& node, const Context& context) {
  // Lines of handwriting that take turns, as a blank and then the answer written in it, are laid
  // out alike, so that the words they share do not move when the next comes. Each is read aloud
  // in its own turn, from the same moment.
  return scene::layers(laid_out_alike(node["layers"], context).things_in_turn(node["layers"]));
}

Piece gap(const Node& node, const Context& context) {
  return scene::gap(context.thing(node["gap"]), node["letters"].whole(1, 60, 0),
                    context.before_a_mark());
}

Piece bubble(const Node& node, const Context& context) {
  return scene::centred(scene::bubble(context.thing(node["bubble"])));
}

Piece note(const Node& node, const Context& context) {
  const Node words = node["note"];
  if (words.is("none")) return {};
  Piece task = words.is("all") ? speech_note(words, context)
                               : checked_note(context.thing(words), words, context);
  const Node done = node["done"];
  if (!done) return task;
  const Piece after = done.is("none") ? Piece{} : checked_note(context.thing(done), done, context);
  return scene::note_until_done(std::move(task), after);
}

Piece sign(const Node& node, const Context&) {
  using scene::Icon;
  const Icon icon = node["sign"].choice<Icon>({{"tick", Icon::tick},
                                               {"cross", Icon::cross},
                                               {"listen", Icon::listen},
                                               {"play", Icon::play},
                                               {"arrow", Icon::arrow}});
  return scene::sign_among_words(icon, icon == Icon::tick    ? theme::right
                                       : icon == Icon::cross ? theme::wrong
                                                             : theme::ink);
}

Piece writing(const Node& node, const Context& context) {
  const std::string line = read_handwriting(node["writing"]);
  std::vector<std::string> others;
  const std::vector<std::string>& in_turn = context.writings_in_turn();
  if (std::ranges::count(in_turn, line) > 0) {
    std::ranges::copy_if(in_turn, std::back_inserter(others),
                         [&](const std::string& other) { return other != line; });
  }
  return scene::writing(line, scene::steady_hand(line, node["wait"].frame(8)), others);
}

Piece picture(const Node& node, const Context& context) {
  const std::string name = context.picture(node["picture"]);
  if (!node.has("count")) return scene::picture(name);
  return scene::counting_group(node["count"].whole(0, 100), name, node["every"].frame(0));
}

Piece composition(const Node& node, const Context& context) {
  std::vector<scene::Prop> props;
  const Context among_props = context.among_props_of_a_scene();
  for (const Node& prop : node["scene"].items()) {
    const bool shows_picture = is_lone_picture(prop);
    props.push_back(
        {among_props.thing(prop), prop["at"].point(),
         std::clamp(prop["size"].number(40), 1.0, 200.0),
         shows_picture ? context.picture(prop["picture"]) : std::string{}, is_key(prop),
         prop.has("comes_from") ? std::optional{prop["comes_from"].point()} : std::nullopt,
         prop["travel"].frame(24)});
  }
  return scene::composition(read_backdrop(node["backdrop"]), std::move(props),
                            std::clamp(node["aspect"].number(1.5), 0.4, 5.0));
}

using Arrangement = std::pair<std::string_view, Piece (*)(const Node&, const Context&)>;

constexpr auto arrangements = std::to_array<Arrangement>({
    {"show", show},
    {"row", row},
    {"column", column},
    {"grid", grid},
    {"card", card},
    {"cards", cards},
    {"table", table},
    {"sentence", sentence},
    {"layers", layers},
    {"gap", gap},
    {"bubble", bubble},
    {"note", note},
    {"sign", sign},
    {"scene", composition},
    {"dialogue", read_dialogue},
    {"conversation", read_conversation},
    {"reading", read_reading},
    {"writing", writing},
    {"calendar", read_calendar},
    {"picture", picture},
});

}  // namespace

Piece speech_note(const Node& node, const Context& context) {
  std::string words;
  for (const scene::Line& line : context.speech()) words += (words.empty() ? "" : " ") + line.words;
  return words.empty() ? Piece{} : checked_note(scene::text(words), node, context);
}

std::string read_handwriting(const Node& node) {
  if (!scene::can_write(node.text())) {
    node.fail("only a to z, 0 to 9 and hyphens can be written by hand");
  }
  return node.text();
}

Piece read_arrangement(const Node& node, const Context& context) {
  for (const auto& [key, read] : arrangements) {
    if (!node.has(key)) continue;
    Piece piece = read(node, context);
    if (!node.has("text")) return piece;
    return scene::column({std::move(piece), context.thing(node["text"])}, 6);
  }
  return context.thing(node["text"]);
}

}  // namespace tolva
