/*
 * Joins the wiring of a board's keys into one action and puts it on a single frame. That frame
 * belongs to the board's own clip or, with `on_slide`, to the symbol the keys are placed in. The
 * keys are read first, for only then is the joined action complete.
 */
#include "toolkit/board.hpp"

#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "toolkit/pause_and_replay.hpp"

namespace tolva {
namespace {

using scene::Piece;

Piece on_slide(const Wired& keys, const Node& board) {
  const int wiring = board["wiring"].frame(0);
  return keys.piece.placed_by([=](const scene::Spot& spot, const scene::Style& style, Rect box) {
    keys.piece.place(spot, style, box);
    // Without a `wiring:` frame, keys on frames 5 to 60 of a holder 40 long are wired on 40. The
    // length counts as it stands at placing.
    const int holds = std::min(spot.frames.last, spot.holder->length);
    spot.holder->on(wiring > 0 ? wiring : holds, scene::exercise_wiring(keys.wire, spot.frames));
  });
}

}  // namespace

Wired read_keys(const Node& board, const Context& context, const KeyReader& read) {
  if (board.has("button")) return read({board, board}, context);
  std::vector<Action> wirings;
  const auto gather = [&](const Node& cell, const Context& inside) {
    const Wired key = read({cell, board}, inside);
    wirings.push_back(key.wire);
    return key.piece;
  };
  // Building the content runs `gather`, so `wirings` is filled only after this line.
  Piece piece = context.with_cells("button", gather).content(board);
  return {std::move(piece), act::all(std::move(wirings))};
}

Piece finish_board(Draft draft, const Node& board, const Wired& keys) {
  // No clip is made here, so the draft's own stops, cues and labels go unused.
  if (board["on_slide"].flag(false)) return on_slide(keys, board);
  on_wiring_frame(draft.symbol, board, scene::exercise_wiring(keys.wire));
  const Piece replay = add_replay_key(draft.symbol, board, draft.context);
  return draft.finish(scene::layers({keys.piece, replay}));
}

Piece read_board(const Node& board, const Context& context, const KeyReader& read) {
  Draft draft = read_draft(board, context);
  const Wired keys = read_keys(board, draft.context, read);
  return finish_board(std::move(draft), board, keys);
}

}  // namespace tolva
