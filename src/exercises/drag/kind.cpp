#include "exercises/drag/kind.hpp"

#include "exercises/drag/looks.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "toolkit/pause_and_replay.hpp"

namespace tolva {
namespace drag {
namespace {

Drop read_drop(const Member& item, const Member& target, const Board& board) {
  Drop drop{target.name,
            is_slot(target),
            {},
            read_statements(item.own["then"], board.context),
            static_cast<bool>(of_pair(item, target, "wrong")),
            static_cast<bool>(of_pair(item, target, "right"))};
  for (const char* key : {"answer", "right", "wrong"}) {
    for (const Node& waiting : of_pair(item, target, key).items()) {
      drop.starts.push_back(name_in(waiting));
    }
  }
  return drop;
}

Rules read_rules(const Board& board) {
  // A board whose file names no praise, nor an ending of its own once all is in place, says "Well
  // done!" itself when it is finished, with the small sound of a right answer, and that stays as
  // its items stay in their places: a finished task stays finished. One that goes on to an ending
  // of its own, as words that praise, makes that sound with it.
  const bool names_praise = names_any(board, "right");
  const bool ends_itself = names_any(board, "then") || board.node.has("when_done");
  Rules rules{.matched_at_press = board.node["matched_at_press"].flag(false),
              .on_press =
                  [](Clip& self) {
                    if (Clip* hint = self.find(hint_name)) hint->hide();
                  },
              .when_done = read_statements(board.node["when_done"], board.context),
              .praises_itself = !names_praise && !ends_itself,
              .sounds_finish = !names_praise && ends_itself};
  for (const Member& item : board.items) {
    Item rule{.name = item.name,
              .hit = hit_of(item),
              .returns = item["miss"].choice<bool>({{"back", true}, {"stay", false}}),
              .hand_cursor = item["hand_cursor"].flag(true)};
    for (const Node& target : targets_of(item)) {
      rule.drops.push_back(read_drop(item, named(board.targets, target), board));
    }
    rules.items.push_back(std::move(rule));
  }
  for (const Member& target : board.targets) rules.targets.push_back(target.name);
  return rules;
}

}  // namespace
}  // namespace drag

scene::Piece drag_board(const Node& node, const Context& context) {
  Draft draft = read_draft(node, context);
  const drag::Board board = drag::gather_members(node, draft.context);
  if (node["example"].has("hand_off")) draft.symbol.stop_on(1);
  drag::Rules rules = drag::read_rules(board);
  const scene::Piece praise =
      rules.praises_itself ? scene::floating(scene::praise_clip({}, scene::happy_clip, {}, {}))
                           : scene::Piece{};
  on_wiring_frame(draft.symbol, node, scene::exercise_wiring(drag::wire(std::move(rules))));
  const scene::Piece replay = add_replay_key(draft.symbol, node, context);
  return draft.finish(scene::layers({drag::look_of(board), replay, praise}));
}

}  // namespace tolva
