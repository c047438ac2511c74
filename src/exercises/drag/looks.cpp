#include "exercises/drag/looks.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "movie/modifiers.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "toolkit/plain_clips.hpp"

namespace tolva::drag {
namespace {

using scene::Piece;
using scene::Verdict;

// As long as a "Try again." stands: three seconds, to be seen from the back of the room.
constexpr int wrong_answer_frames = 72;

/// A board with a replay key has a lifeless copy of each cell for its intro.
enum class Copy { lifeless, live };

/// An item's face at the zoom of its cell, as the board shows it: its answer in a box keeps that
/// size, where a zoomed picture would otherwise shrink to a chip once it is home.
Piece as_seen(const Member& item) {
  return zoomed_by(item.content, item.own);
}

/// The item's own cell zooms its key; what stands in a target is zoomed here.
enum class Zoom { by_cell, here };

/// `piece` at the size of the largest item, so that no size gives a match away.
Piece tile(const Piece& piece, const Board& board, Zoom zoom = Zoom::by_cell) {
  scene::Pieces keys;
  for (const Member& item : board.items) {
    keys.push_back(scene::key(zoom == Zoom::here ? as_seen(item) : item.content));
  }
  const Piece room = scene::room_of(scene::layers(std::move(keys)));
  const Piece both = scene::layers({room, piece});
  return scene::centred(scene::with_traits(both, {.pictorial = both.traits().pictorial}));
}

/// `face` as it would be laid out in the first target of `item`, about the middle of the box that
/// it is given: so a lone number, which a key sets large, takes the size of a sentence once it is
/// home in the sentence's gap, and covers none of the words or the full stop beside it. The
/// targets are laid out first, as a rule; an item laid out before its target keeps its own size.
Piece as_in(const Piece& face, const Member& item, const Board& board) {
  const std::shared_ptr<Berth> berth = named(board.targets, targets_of(item).front()).berth;
  const Piece tiled = tile(face, board);
  return tiled.placed_by([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    if (berth->box.empty()) return tiled.place(spot, style, box);
    scene::Style there = berth->style;
    there.spread_over = 0;
    const Size size = tiled.measure(there, berth->box.width + 0.25);
    tiled.place(spot, there, Rect::around(box.centre(), size));
  });
}

/// One place for the cross of a wrong drop, beside its item's home, and what it would cover there.
struct CrossPlace {
  Point offset;  ///< From the first place.
  double of_targets = 0;
  std::vector<std::pair<std::string, double>> of_items;  ///< Each by name.
};

/// Whether the item of that name stands at home now, or can be found nowhere near `from`.
bool stands_at_home(const Clip& from, const std::string& name) {
  for (const Clip* around = from.holder(); around != nullptr; around = around->holder()) {
    if (const Clip* found = around->find(name)) {
      return found->visible() && found->position() == found->placement().position;
    }
  }
  return true;
}

/// The mark of a wrong drop, which is the only one that most boards give, and so large enough
/// to be seen from the back of the room: a red ring around the item's home, which covers none
/// of its word or picture, and a cross half as large again as a wrong choice's, astride the middle
/// of its right side. There it reaches over neither the item above it nor the one below, as items
/// in a column stand, and covers only the item's margin beyond its words. Where that would cover
/// another item, as the next word of a row, and be read as its mark, it stands astride the right
/// end of the item's top side, or else its left side: wherever it covers least of the other items
/// that are still at home as it comes, and then of the targets, whose boxes are empty.
Piece home_cross(const Member& item, const Board& board) {
  constexpr double inside = 12;  // How far the cross reaches in over the item.
  constexpr double ring = 5;
  constexpr double side = 48;  // No larger, so that an item at the right of the slide keeps its
                               // cross on the stage.
  // What it covers of a word weighs more than what it covers of an empty box.
  constexpr double word = 4;
  std::vector<std::pair<std::string, std::shared_ptr<const Berth>>> items;
  for (const Member& other : board.items) {
    if (other.berth != item.berth) items.emplace_back(other.name, other.berth);
  }
  std::vector<std::shared_ptr<const Berth>> targets;
  for (const Member& target : board.targets) targets.push_back(target.berth);
  const std::shared_ptr<const Berth> own = item.berth;
  return scene::floating(scene::roomless([=](const scene::Spot& spot, const scene::Style& style,
                                             Rect box) {
    // Its box holds all of its line, so that the line goes with it.
    scene::ring({theme::wrong, ring}, ring / 2, theme::corner + ring)
        .place(spot, style, box.inset(-1.5 * ring));
    constexpr double out = side / 2 - inside;  // From the edge to the middle of the cross.
    const std::array middles{box.at(1, 0.5) + Point{out, 0}, box.at(1, 0) + Point{-side / 2, -out},
                             box.at(0, 0.5) + Point{-out, 0}};
    // The others were noted where the items were laid out, as this one's home was.
    const Point moved = box.origin() - own->box.origin();
    const auto covered = [&](const Rect& cross, const Berth& other) {
      const Rect both = other.box.moved(moved) & cross;
      return both.empty() ? 0 : both.width * both.height;
    };
    std::vector<CrossPlace> places;
    for (const Point middle : middles) {
      const Rect cross = Rect::around(middle, {side, side});
      CrossPlace& place = places.emplace_back(CrossPlace{.offset = middle - middles[0]});
      for (const auto& target : targets) place.of_targets += covered(cross, *target);
      for (const auto& [name, other] : items) {
        if (const double area = covered(cross, *other); area > 0) {
          place.of_items.emplace_back(name, word * area);
        }
      }
    }
    // Which of the others still stand at home is known only as the cross comes.
    Symbol choosing{.length = 1};
    choosing.on(1, [places](Clip& self) {
      const auto covering = [&](const CrossPlace& place) {
        double area = place.of_targets;
        for (const auto& [name, of_item] : place.of_items) {
          if (stands_at_home(self, name)) area += of_item;
        }
        return area;
      };
      const CrossPlace& best = *std::ranges::min_element(places, std::less{}, covering);
      self.move_to(self.placement().position + best.offset);
    });
    scene::clip(choosing, {}, scene::disc(scene::Icon::cross, theme::wrong))
        .place(spot, style, Rect::around(middles[0], {side, side}));
  }));
}

/// Whether the item can be let go on a target where it does not belong: only that is a wrong drop,
/// so an item that cannot needs no cross.
bool can_land_wrong(const Member& item, const Board& board) {
  const std::vector<Node> own = targets_of(item);
  return std::ranges::any_of(board.targets, [&](const Member& target) {
    const bool is_own =
        std::ranges::any_of(own, [&](const Node& name) { return name.text() == target.name; });
    // A full slot passes over an item that it would hide.
    return !is_own || (is_slot(target) && hit_of(item) == Hit::hide);
  });
}

/// A copy that is not `named` only looks like the item, so that the item itself comes on the wiring
/// frame alone.
Piece item_look(const Member& item, const Board& board, Copy copy, bool named) {
  Symbol symbol{.length = placed_frame};
  symbol.stop_on(resting_frame).on(placed_frame - 1, act::hold({}, resting_frame));
  const Motion shake = scene::motions::shake(Motion::Clock::playhead);
  const Node home = item.own["home"];
  const Node origin = item.own["origin"];
  // One that belongs nowhere is left over once the board is finished, and turns into a plain plate
  // that can no longer be picked up, as keys are before they are wired: a bright key would still
  // ask for a try.
  const Piece key = copy == Copy::live && !belongs_somewhere(item, board)
                        ? scene::key_under(item.content, scene::while_finished(scene::plate()))
                        : scene::key(item.content);
  scene::Pieces states{scene::during(scene::moving(key, shake), {1, placed_frame - 1})};
  // After a try, not after a slip of the finger, a cross stands astride the side of its home
  // as it shakes there, and for as long as a wrong choice's does, so that its last word stays
  // readable.
  // A lifeless copy never moves, and one that stays where it is let go never goes home to shake.
  Piece cross;
  if (copy == Copy::live && item["miss"].text("back") == "back" && can_land_wrong(item, board)) {
    Symbol shown{.length = wrong_answer_frames};
    shown.stop_on(1).stop_on(shown.length).on(1, [name = item.name](Clip& self) {
      self.memory<HomeCross>().item = name;
    });
    scene::hidden_once_finished(shown, 2);
    // Where the file names no feedback for a wrong drop, the cross is heard as well as seen.
    const Piece heard = names_any(board, "wrong") ? Piece{} : scene::verdict_sound(Verdict::wrong);
    const Piece mark =
        scene::during(scene::layers({home_cross(item, board), heard}), {2, shown.length - 1});
    cross = scene::floating(scene::clip_at(origin ? origin.point() : Point{}, shown, {}, mark));
  }
  if (copy == Copy::live && hit_of(item) != Hit::hide && !targets_of(item).empty()) {
    const Piece solved = scene::popping(scene::solved(item.content));
    states.push_back(scene::during(as_in(solved, item, board), {placed_frame}));
  }
  const auto name = [named](const std::string& given) { return named ? given : std::string{}; };
  // A home marker only holds the place that an item goes back to: an empty plate left there
  // would read as one more gap to fill.
  return noting(scene::layers({home ? scene::clip({}, name(home.text()), Piece{}) : Piece{},
                               scene::clip_at(origin ? origin.point() : Point{}, symbol,
                                              name(item.name), scene::layers(std::move(states))),
                               cross}),
                item.berth);
}

/// Shows the mistake for a moment, and leaves the gap open for another try.
Piece wrong_answer(const Node& node, const Piece& face, const Context& context) {
  Draft draft = read_draft(node, context);
  if (draft.symbol.length <= 2) draft.symbol.stop_on(wrong_answer_frames);
  draft.symbol.stop_on(1);
  scene::hidden_once_finished(draft.symbol, 2);
  const Piece look = scene::crossed_out(face);
  const Motion shake = scene::motions::shake(Motion::Clock::playhead);
  return draft.finish(scene::during(scene::moving(look, shake), {2, draft.symbol.length - 1}));
}

/// The `answer:` clips of an item or a target. The first shows the face, and all of them a tick.
/// They are silent, as the board is: a recording that an answer says is its own.
Piece answers(const Node& cell, Piece face, const Board& board) {
  if (cell.has("shows")) face = board.context.thing(cell["shows"]);
  const Piece tick = scene::verdict_mark(Verdict::right);
  const Piece first = scene::ticked(face);
  scene::Pieces clips;
  for (const Node& answer : cell["answer"].items()) {
    clips.push_back(cell.has("wrong")
                        ? wrong_answer(answer, face, board.context)
                        : read_answer(answer, board.context, clips.empty() ? first : tick));
  }
  return tile(scene::layers(std::move(clips)), board, Zoom::here);
}

std::vector<const Member*> items_for(const Member& target, const Board& board) {
  std::vector<const Member*> items;
  const auto names_it = [&](const Node& name) { return name.is(target.name); };
  for (const Member& item : board.items) {
    if (std::ranges::any_of(targets_of(item), names_it)) items.push_back(&item);
  }
  return items;
}

/// Room for one item, or, in a bin, for the answers of all that belong there.
Piece filling(const Member& target, const Board& board) {
  const std::vector<const Member*> items = items_for(target, board);
  scene::Pieces tiles;
  for (const Member* item : items) {
    if (item->own.has("answer")) tiles.push_back(answers(item->own, as_seen(*item), board));
  }
  if (tiles.empty()) {
    tiles.push_back(answers(target.own, items.empty() ? Piece{} : as_seen(*items[0]), board));
  }
  tiles[0] = noting(tiles[0], target.berth);
  if (tiles.size() == 1) return tiles[0];
  // Far enough apart that the tick on each one's corner, which stands out 12 at the right and 14
  // above, stays off the next and the one above.
  constexpr double apart = 14;
  return scene::padded(scene::grid(std::move(tiles), target["across"].whole(1, 20, 0), apart), 8,
                       8);
}

/// What a target asks stands above its gap, or, on a board with `beside: yes`, at its left, as
/// close to it as to nothing else: there a busy board has room for larger pictures.
Piece with_question(const Piece& slot, const Member& target, const Board& board) {
  if (!target.content || !board.node["beside"].flag(false)) {
    return under_question(slot, target.content);
  }
  return scene::row({target.content, slot}, 8);
}

Piece target_look(const Member& target, const Board& board, Copy copy) {
  const Piece inside = filling(target, board);
  Symbol symbol;
  if (copy == Copy::live && is_slot(target)) symbol.stop_on(1).stop_on(filled_frame);
  const Piece gap = scene::centred(scene::layers(
      {scene::drop_gap(), copy == Copy::live ? scene::lifted(inside) : scene::room_of(inside),
       symbol.length > 1 ? scene::during(scene::plate(scene::right_finish), {filled_frame})
                         : Piece{}}));

  // An item may as well be dropped on the question, unless it would then come to lie on it.
  const auto stays_seen = [](const Member* item) { return hit_of(*item) != Hit::hide; };
  return std::ranges::any_of(items_for(target, board), stays_seen)
             ? with_question(scene::clip(symbol, target.name, gap), target, board)
             : scene::clip(symbol, target.name, with_question(gap, target, board));
}

/// A board counts nothing and has no sound of its own: it says "Well done!" or "Try again." only
/// by the feedback clips that its file names, `right:` and `wrong:`, each with its small sound.
Piece feedback_clips(const Board& board) {
  std::map<std::string, Verdict> verdicts;
  for (const auto* cells : {&board.items, &board.targets}) {
    for (const Member& cell : *cells) {
      if (const Node name = cell.own["right"]) verdicts[name.text()] = Verdict::right;
      if (const Node name = cell.own["wrong"]) verdicts[name.text()] = Verdict::wrong;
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
  draft.symbol.length = std::max(draft.symbol.length, wiring - 1);
  for (const Member& item : board.items) {
    for (const Node& name : targets_of(item)) {
      const Member& target = named(board.targets, name);
      if (of_pair(item, target, "wrong")) continue;
      const Piece move =
          worked_example(item.content, item.berth, target.berth, draft.symbol.length);
      return scene::during(scene::floating(scene::floating(draft.finish(move))), {1, wiring - 1});
    }
  }
  node.fail("no item has a target");
}

/// `piece` is made anew each time the intro ends, so that a replay clears the board.
Piece after_intro(const Piece& intro, const Piece& piece, int wiring) {
  return piece.placed_by([=](scene::Spot spot, const scene::Style& style, Rect box) {
    if (spot.frames.first < wiring) {
      scene::during(intro, {1, wiring - 1}).place(spot, style, box);
      spot.arrival.reset();
    }
    scene::during(piece, {wiring}).place(spot, style, box);
  });
}

/// If not, the pupil has to choose an item, and a hand on one would look like the answer.
bool all_items_belong(const Board& board) {
  return std::ranges::none_of(board.items, [](const Member& item) {
    return item.own.has("wrong") || targets_of(item).empty();
  });
}

/// The item that the hand points at: the first, or after a worked example, which carries the
/// first, the one after it, so that the hand does not point at what the class has seen done.
const Member* hinted_item(const Board& board) {
  if (!all_items_belong(board) || board.items.empty()) return nullptr;
  if (!board.node.has("example")) return &board.items.front();
  return board.items.size() > 1 ? &board.items[1] : nullptr;
}

Piece arrange(const Board& board, int wiring) {
  const auto clearable = [&](const std::function<Piece(Copy)>& look) {
    if (!board.node.has("replay")) return look(Copy::live);
    return after_intro(look(Copy::lifeless), look(Copy::live), wiring);
  };
  // Else the intro's copies bear the items' names, as if the items stood there from frame 1.
  const bool only_on_wiring = board.node["items_on_wiring_frame"].flag(false);
  const auto item = [&](const Node& cell, const Context&) {
    const Member& own = named(board.items, cell["item"]);
    const bool is_hinted = &own == hinted_item(board);
    const Piece hint = is_hinted ? scene::during(scene::hinted({}, hint_name), {wiring}) : Piece{};
    return tile(scene::layers({clearable([&](Copy copy) {
                                 return item_look(own, board, copy,
                                                  copy == Copy::live || !only_on_wiring);
                               }),
                               hint}),
                board);
  };
  const auto target = [&](const Node& cell, const Context&) {
    const Member& own = named(board.targets, cell["target"]);
    return clearable([&](Copy copy) { return target_look(own, board, copy); });
  };
  return board.context.with_cells("item", item).with_cells("target", target).content(board.node);
}

/// `piece`, laid out once aside before it is laid out in earnest, so that as each item is put, it
/// knows where all the others stand, as a wrong mark needs to.
Piece known_beforehand(const Piece& piece) {
  return piece.placed_by([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    Symbol aside{.length = spot.holder->length};
    scene::Spot trial = spot;
    trial.holder = &aside;
    piece.place(trial, style, box);
    piece.place(spot, style, box);
  });
}

}  // namespace

Piece look_of(const Board& board) {
  const int wiring = wiring_frame(board.node);
  return scene::layers({known_beforehand(arrange(board, wiring)), feedback_clips(board),
                        example_clip(board, wiring)});
}

}  // namespace tolva::drag
