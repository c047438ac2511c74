#include "exercises/letter_pickers.hpp"

#include "exercises/tracing_pad.hpp"
#include "movie/arrangements.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"
#include "scene/writing.hpp"
#include "toolkit/board.hpp"

namespace tolva {
namespace {

using scene::Piece;

constexpr int stretch_frames = 6;

/// What the two pickers differ in: where a key leads, and what is shown there.
struct Page {
  Action turn_to;
  Piece piece;
};
/// Makes the page of the cell at `index`, and adds its frames to the picker.
using PageMaker =
    std::function<Page(Symbol& picker, const Node& cell, int index, const Piece& word)>;

/// Until a letter is picked, all of them are shown in a line; what to do comes with the yellow
/// of the letters, on the wiring frame, and not while the letters are still coming.
Piece first_page(const std::vector<std::string>& letters, int wiring) {
  std::string line;
  for (const std::string& letter : letters) line += (line.empty() ? "" : " ") + letter;
  const double zoom = std::min(0.8, 3.0 / static_cast<double>(letters.size()));
  return scene::column({scene::zoomed(scene::writing(line, {}), zoom),
                        scene::during(scene::label("Touch a yellow letter.", {28}), {wiring})});
}

Piece letter_picker(const Node& node, const Context& context, const PageMaker& make_page) {
  Draft picker = read_draft(node, context);
  const bool hint_stays = node["hint_stays"].flag(false);
  std::vector<std::string> letters;
  scene::Pieces pages;
  const Wired keys = read_keys(node, picker.context, [&](const Cell& cell, const Context& inside) {
    const Page page = make_page(picker.symbol, cell.own, static_cast<int>(pages.size()),
                                inside.content(cell.own));
    pages.push_back(page.piece);
    letters.push_back(cell.own["letter"].text());
    const Piece key = read_key(cell, scene::text(letters.back()));
    if (!hint_stays) {
      return Wired{
          with_hint(key, cell),
          act::on_click(cell.button(), "pick", act::all({page.turn_to, read_hiding(cell)}))};
    }
    // No pick hides this hand, so it goes by itself, rather than point at its letter when
    // another has been picked.
    Piece hinted = key;
    const int waits = cell["hint_waits"].wait(0);
    for (const std::string& hint : cell["hint"].texts()) {
      hinted = scene::passing_hint(hinted, hint, wiring_frame(cell.board) + waits);
    }
    return Wired{hinted, act::on_click(cell.button(), "pick", page.turn_to)};
  });
  if (letters.empty()) node.fail("a picker needs at least one letter button");

  const int wiring = wiring_frame(node);
  picker.symbol.on(wiring, keys.wire).stop_on(wiring);
  pages.push_back(scene::during(first_page(letters, wiring), {1, wiring}));
  return picker.finish(scene::row({keys.piece, scene::card(scene::layers(std::move(pages)))}, 20));
}

}  // namespace

Piece letter_writing_picker(const Node& node, const Context& context) {
  const int wiring = node["wiring"].frame();
  return letter_picker(
      node, context, [&](Symbol& picker, const Node& cell, int index, const Piece& word) {
        const std::string letter = read_handwriting(cell["letter"]);
        const std::string label = cell["label"].text("cur_" + letter);
        const int first = wiring + 1 + index * stretch_frames;
        const int last = first + stretch_frames - 1;
        picker.label(label, first).stop_on(last);
        // The stretch is too short to write in, so the pencil keeps its own time. It comes on the
        // second frame, and so starts afresh when the same letter is picked again.
        const std::string line = "*" + letter + " " + letter + "*";
        const Piece unwritten = scene::writing("(" + letter + " " + letter + ")", {});
        const Piece written = scene::writing(line, scene::steady_hand(line));
        const Piece lines = scene::layers(
            {scene::on_frame(unwritten, first), scene::during(written, {first + 1, last})});
        return Page{act::jump({}, label),
                    scene::during(scene::row({word, lines}, 20), {first, last})};
      });
}

Piece letter_page_picker(const Node& node, const Context& context) {
  return letter_picker(
      node, context, [&](Symbol& picker, const Node& cell, int index, const Piece& word) {
        const std::string letter = read_handwriting(cell["letter"]);
        const int frame = index + 2;
        picker.stop_on(frame);
        const std::string line = "*" + letter + "* (" + letter + " " + letter + ") _";
        const Piece lines = scene::writing(line, scene::steady_hand(line));
        Piece page = scene::row({word, lines}, 20);
        // Each page has a pad of its own, so the next letter is traced on a clean one.
        if (node.has("pad"))
          page = scene::layers({page, tracing_pad_on_page(node["pad"], context)});
        return Page{act::hold({}, frame), scene::on_frame(page, frame)};
      });
}

}  // namespace tolva
