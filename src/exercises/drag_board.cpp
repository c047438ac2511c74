/*
 * Builds a drag board from its node in two passes over the same content. The first, in
 * gather_cells, only collects the items and targets, since each size depends on the rest; the
 * second, in arrange, draws every cell by looking it up in that collection. In between, read_rules
 * turns the settings into the behaviour that drag::wire attaches on the wiring frame. That frame
 * number divides the board's time: intro copies and the worked example come before it, live cells
 * and the hint from it on. The berths in the cells link the two halves, for the example moves
 * between the places noted while the cells are drawn.
 */
#include "exercises/drag_board.hpp"

#include "exercises/drag_example.hpp"
#include "exercises/drag_rules.hpp"
#include "player/pause_and_replay.hpp"
#include "player/plain_clips.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using drag::Hit;
using scene::Piece;
using scene::Verdict;

constexpr auto hint_name = "hand";
// Used where the file gives a wrong answer's clip no length of its own: the clip then stops on 25
// and the mistake shows on frames 2 to 24.
constexpr int wrong_answer_frames = 25;

struct Cell {
  Node node;
  std::string name;
  Piece content;  ///< An item's face, or the question above a target's gap.
  // Shared, so that a copied cell still refers to the same berth. item_look and filling note it,
  // and example_clip reads it.
  std::shared_ptr<drag::Berth> berth = std::make_shared<drag::Berth>();
};

/// Items and targets are known before any is laid out, since each takes its size from the others.
struct Board {
  Node node;
  Context context;
  std::vector<Cell> items;
  std::vector<Cell> targets;
};

/// A board with a replay key has a lifeless copy of each cell for its intro.
enum class Copy { lifeless, live };

// Returns a reference into `cells`, not a copy, because arrange compares its address with that of
// the first item. The first of two equal names wins. The code relies on `fail` not returning, or
// the end of the list would be dereferenced.
const Cell& cell_named(const std::vector<Cell>& cells, const Node& name) {
  const auto found = std::ranges::find(cells, name.text(), &Cell::name);
  if (found == cells.end()) name.fail("the board has no target " + name.text());
  return *found;
}

Board gather_cells(const Node& node, const Context& context) {
  Board board{node, context};
  const auto into = [](std::vector<Cell>& cells, const char* key) {
    // The handler only records the cell and draws nothing. It holds a reference to a list of the
    // local `board`, so it must be used up before gather_cells returns.
    return [&cells, key](const Node& cell, const Context& inside) {
      Piece content = inside.content(cell);
      cells.push_back({cell, cell[key].text(), std::move(content)});
      return Piece{};
    };
  };
  // The piece that this makes is dropped; the walk matters only for what the handlers collect.
  context.with_cells("item", into(board.items, "item"))
      .with_cells("target", into(board.targets, "target"))
      .content(node);
  // Without items, tile would have nothing to measure, and no hit could ever set off `when_done`.
  if (board.items.empty()) node.fail("a drag board needs an item");
  return board;
}

Hit hit_of(const Cell& item, const Board& board) {
  return setting(item.node, board.node, "hit")
      .choice<Hit>({{"hide", Hit::hide}, {"snap", Hit::snap}, {"stay", Hit::stay}});
}

// The names stay nodes, so that cell_named can report a wrong one at its own place in the file. An
// empty list marks a distractor.
std::vector<Node> targets_of(const Cell& item, const Board& board) {
  return setting(item.node, board.node, "to").items();
}

// Asked both for the rules and for the look, which must agree: accept sends a slot to its filled
// frame, and target_look has to have made that frame.
bool is_slot(const Cell& target, const Board& board) {
  return setting(target.node, board.node, "slot").flag(false);
}

// Behaviour.

drag::Drop read_drop(const Cell& item, const Cell& target, const Board& board) {
  drag::Drop drop{
      target.name, is_slot(target, board), {}, read_statements(item.node["then"], board.context)};
  // The order of the keys is the order in which accept starts the clips: an answer `a` and a right
  // clip `r` give `a`, then `r`.
  for (const char* key : {"answer", "right", "wrong"}) {
    for (const Node& waiting : setting(item.node, target.node, key).items()) {
      drop.starts.push_back(name_in(waiting));
    }
  }
  return drop;
}

drag::Rules read_rules(const Board& board) {
  drag::Rules rules{.matched_at_press = board.node["matched_at_press"].flag(false),
                    .on_press =
                        [](Clip& self) {
                          // The hint is there only if arrange has drawn one, so a missing clip is
                          // no error.
                          if (Clip* hint = self.find(hint_name)) hint->hide();
                        },
                    .when_done = read_statements(board.node["when_done"], board.context)};
  for (const Cell& item : board.items) {
    const auto own = [&](const char* key) { return setting(item.node, board.node, key); };
    drag::Item rule{.name = item.name,
                    .hit = hit_of(item, board),
                    .returns = own("miss").choice<bool>({{"back", true}, {"stay", false}}),
                    .hand_cursor = own("hand_cursor").flag(true)};
    for (const Node& target : targets_of(item, board)) {
      // The order of the targets is kept, since the first one touched takes the item.
      rule.drops.push_back(read_drop(item, cell_named(board.targets, target), board));
    }
    rules.items.push_back(std::move(rule));
  }
  return rules;
}

// Looks.

/// `piece` at the size of the largest item, so that no size gives a match away.
Piece tile(Piece piece, const Board& board) {
  scene::Pieces keys;
  for (const Cell& item : board.items) keys.push_back(scene::key(item.content));
  // Every face laid over the others gives the room of the largest. Without a placing function it
  // takes up space but draws nothing.
  const Piece room = scene::layers(std::move(keys)).placed_by(nullptr);
  const Piece both = scene::layers({room, std::move(piece)});
  // Only the pictorial trait is carried over; the others go back to their defaults.
  return scene::centred(scene::with_traits(both, {.pictorial = both.traits().pictorial}));
}

/// A clip whose position is `origin` while it lies where it was laid out.
Piece clip_at(Point origin, Symbol symbol, std::string name, Piece content) {
  // The content moves back by `origin` and the clip forward by it, so nothing shifts on the board:
  // with an origin of x = 10, what belongs at 40 is placed at 30 inside the clip. The symbol is
  // copied for each placing, and has to be filled before it is moved into the spot.
  return content.placed_by([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    Symbol filled = symbol;
    content.place(spot.inside(filled), style, box.moved(origin * -1));
    spot.put(std::move(filled), name, {}, origin);
  });
}

Point read_origin(const Node& node) {
  if (!node) return {};
  const std::vector<Node> numbers = node.items();
  if (numbers.size() != 2) node.fail("expected [x, y]");
  return {numbers[0].number(), numbers[1].number()};
}

Piece crossed_out(const Piece& face) {
  return scene::layers({scene::plate(scene::wrong_finish), scene::padded(scene::bold(face), 12, 5),
                        drag::corner_mark(Verdict::wrong)});
}

Piece item_look(const Cell& item, const Board& board, Copy copy) {
  // Frame 1 rests, 2 to 14 shake, and 14 leads back to 1. Playing on therefore does not reach
  // frame 15, which accept has to jump to.
  Symbol symbol{.length = drag::placed_frame};
  symbol.stop_on(drag::resting_frame)
      .on(drag::placed_frame - 1, act::hold({}, drag::resting_frame));
  const Motion shake = scene::motions::shake(Motion::Clock::playhead);
  scene::Pieces states{
      scene::during(scene::moving(scene::key(item.content), shake), {1, drag::placed_frame - 1})};
  // An item that hides on a hit, or has no target, needs no placed look, and neither does the copy
  // in the intro, which is not dragged.
  if (copy == Copy::live && hit_of(item, board) != Hit::hide && !targets_of(item, board).empty()) {
    const bool rejected = item.node["crossed_out"].flag(false);
    const Piece look = rejected ? crossed_out(item.content) : scene::solved(item.content);
    const Piece placed = scene::moving(look, scene::motions::pop());
    states.push_back(scene::during(placed, {drag::placed_frame}));
  }
  // The empty home is a clip beside the item's, not inside it, so that it stays behind when the
  // item is carried off.
  const Node home = item.node["home"];
  return drag::noting(
      scene::layers({home ? scene::clip({}, home.text(), drag::empty_home()) : Piece{},
                     clip_at(read_origin(item.node["origin"]), symbol, item.name,
                             scene::layers(std::move(states)))}),
      item.berth);
}

/// Shows the mistake for a moment, and leaves the gap open for another try.
Piece wrong_answer(const Node& node, const Piece& face, const Context& context) {
  // The clip waits on frame 1 until a drop plays it. A longer length from the file is kept: with
  // 40 frames the mistake shows from 2 to 39, and the last frame is bare again.
  Draft draft = read_draft(node, context);
  if (draft.symbol.length <= 2) draft.symbol.stop_on(wrong_answer_frames);
  draft.symbol.stop_on(1);
  const Piece look = crossed_out(face);
  const Motion shake = scene::motions::shake(Motion::Clock::playhead);
  return draft.finish(scene::during(scene::moving(look, shake), {2, draft.symbol.length - 1}));
}

/// The `answer:` clips of an item or a target. The first shows the face, and all of them a tick.
Piece answers(const Node& cell, Piece face, const Board& board) {
  if (cell.has("shows")) face = board.context.thing(cell["shows"]);
  const Piece tick = drag::corner_mark(Verdict::right);
  // A cell with a `right` clip starts that one on the same drop, so the answer gets no verdict
  // sound here.
  const Piece sound = cell.has("right") ? Piece{} : scene::verdict_sound(Verdict::right);
  const Piece first = scene::layers({scene::solved(face), tick, sound});
  scene::Pieces clips;
  for (const Node& answer : cell["answer"].items()) {
    clips.push_back(cell.has("wrong")
                        ? wrong_answer(answer, face, board.context)
                        : read_answer(answer, board.context, clips.empty() ? first : tick));
  }
  // A cell without answers still yields an empty tile, which keeps room for the largest item.
  return tile(scene::layers(std::move(clips)), board);
}

// The reverse of targets_of. The pointers lead into `board.items`, so they hold only as long as
// the board does.
std::vector<const Cell*> items_for(const Cell& target, const Board& board) {
  std::vector<const Cell*> items;
  const auto names_it = [&](const Node& name) { return name.is(target.name); };
  for (const Cell& item : board.items) {
    if (std::ranges::any_of(targets_of(item, board), names_it)) items.push_back(&item);
  }
  return items;
}

/// Room for one item, or, in a bin, for the answers of all that belong there.
Piece filling(const Cell& target, const Board& board) {
  const std::vector<const Cell*> items = items_for(target, board);
  scene::Pieces tiles;
  for (const Cell* item : items) {
    if (item->node.has("answer")) tiles.push_back(answers(item->node, item->content, board));
  }
  // No item brings an answer of its own, so the target's answers are used, with the face of the
  // first item that belongs here.
  if (tiles.empty()) {
    tiles.push_back(answers(target.node, items.empty() ? Piece{} : items[0]->content, board));
  }
  // Only the first tile is noted: in a bin with three answers, the worked example goes to the
  // first.
  tiles[0] = drag::noting(tiles[0], target.berth);
  if (tiles.size() == 1) return tiles[0];
  const Node across = setting(target.node, board.node, "across");
  return scene::padded(scene::grid(std::move(tiles), across ? across.whole(1, 20) : 0, 8), 8, 8);
}

Piece target_look(const Cell& target, const Board& board, Copy copy) {
  const Piece inside = filling(target, board);
  Symbol symbol;
  // Only a live slot gets a second frame; the length tested below tells the two cases apart.
  if (copy == Copy::live && is_slot(target, board)) symbol.stop_on(1).stop_on(drag::filled_frame);
  const Piece gap = scene::centred(scene::layers(
      {scene::gap(), copy == Copy::live ? scene::lifted(inside) : inside.placed_by(nullptr),
       symbol.length > 1 ? scene::during(scene::plate(scene::right_finish), {drag::filled_frame})
                         : Piece{}}));
  const auto under_question = [&](const Piece& piece) {
    return target.content ? scene::column({target.content, piece}, 8) : piece;
  };
  // An item may as well be dropped on the question, unless it would then come to lie on it.
  const auto stays_seen = [&](const Cell* item) { return hit_of(*item, board) != Hit::hide; };
  // The named clip is what lands_on tests and what a snapping item is centred on. With the
  // question inside it, its centre would lie above that of the gap.
  return std::ranges::any_of(items_for(target, board), stays_seen)
             ? under_question(scene::clip(symbol, target.name, gap))
             : scene::clip(symbol, target.name, under_question(gap));
}

Piece feedback_clips(const Board& board) {
  // Keyed by name, so that a clip shared by several cells is made once. If a name is given both
  // verdicts, the one read last stands.
  std::map<std::string, Verdict> verdicts;
  for (const auto* cells : {&board.items, &board.targets}) {
    for (const Cell& cell : *cells) {
      if (const Node name = cell.node["right"]) verdicts[name.text()] = Verdict::right;
      if (const Node name = cell.node["wrong"]) verdicts[name.text()] = Verdict::wrong;
    }
  }
  scene::Pieces clips;
  for (const auto& [name, verdict] : verdicts) {
    clips.push_back(scene::feedback_clip({}, name, verdict));
  }
  return scene::layers(std::move(clips));
}

/// Carries the first item that belongs anywhere to the first place where it does.
Piece example_clip(const Board& board, int wiring) {
  const Node node = board.node["example"];
  if (!node) return {};
  Draft draft = read_draft(node, board.context);
  // The example has to last until the wiring frame: if that is 60, it gets at least 59 frames.
  draft.symbol.length = std::max(draft.symbol.length, wiring - 1);
  for (const Cell& item : board.items) {
    for (const Node& name : targets_of(item, board)) {
      const Cell& target = cell_named(board.targets, name);
      // A pair with a `wrong` clip shows a mistake, which is no example to follow.
      if (setting(item.node, target.node, "wrong")) continue;
      const Piece move =
          drag::worked_example(item.content, item.berth, target.berth, draft.symbol.length);
      return scene::during(scene::floating(scene::floating(draft.finish(move))), {1, wiring - 1});
    }
  }
  node.fail("no item has a target");
}

/// `piece` is made anew each time the intro ends, so that a replay clears the board.
Piece after_intro(Piece intro, Piece piece, int wiring) {
  return piece.placed_by([=](scene::Spot spot, const scene::Style& style, Rect box) {
    // With wiring on frame 60 the intro fills 1 to 59. The arrival is reset only after the intro
    // is placed, so that the intro alone uses it; `spot` is a copy for this reason.
    if (spot.frames.first < wiring) {
      scene::during(intro, {1, wiring - 1}).place(spot, style, box);
      spot.arrival.reset();
    }
    scene::during(piece, {wiring}).place(spot, style, box);
  });
}

/// If not, the pupil has to choose an item, and a hand on one would look like the answer.
bool all_items_belong(const Board& board) {
  // One distractor, or one item with a `wrong` clip, is enough to drop the hint for the whole
  // board.
  return std::ranges::none_of(board.items, [&](const Cell& item) {
    return item.node.has("wrong") || targets_of(item, board).empty();
  });
}

Piece arrange(const Board& board, int wiring) {
  const auto clearable = [&](auto look, const Cell& cell) {
    const Piece live = look(cell, board, Copy::live);
    if (!board.node.has("replay")) return live;
    return after_intro(look(cell, board, Copy::lifeless), live, wiring);
  };
  const auto item = [&](const Node& cell, const Context&) {
    const Cell& own = cell_named(board.items, cell["item"]);
    // Compares addresses, so `own` has to stay a reference into the board's list.
    const bool is_hinted = &own == &board.items.front() && all_items_belong(board);
    const Piece hint = is_hinted ? scene::during(scene::hinted({}, hint_name), {wiring}) : Piece{};
    return tile(scene::layers({clearable(item_look, own), hint}), board);
  };
  const auto target = [&](const Node& cell, const Context&) {
    return clearable(target_look, cell_named(board.targets, cell["target"]));
  };
  return board.context.with_cells("item", item).with_cells("target", target).content(board.node);
}

}  // namespace

Piece drag_board(const Node& node, const Context& context) {
  Draft draft = read_draft(node, context);
  const Board board = gather_cells(node, draft.context);
  if (node["example"].has("hand_off")) draft.symbol.stop_on(1);
  // Comes before the pieces are made, because the replay key, the cells and the example all need
  // the frame number.
  const int wiring = on_wiring_frame(draft.symbol, node, drag::wire(read_rules(board)));
  const Piece replay = add_replay_key(draft.symbol, node["replay"], context, wiring);
  return draft.finish(scene::layers(
      {arrange(board, wiring), feedback_clips(board), example_clip(board, wiring), replay}));
}

}  // namespace tolva
