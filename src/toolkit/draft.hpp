// What every kind of clip can have, read once for all of them: a name and a class, labels,
// silences, cues, stops, plain statements, a frame-bound sound and a hand-off.
#pragma once

#include "movie/statements.hpp"

namespace tolva {

/// A clip that its kind has yet to wire and fill.
struct Draft {
  std::string name;
  Symbol symbol;
  Context context;  ///< For reading what is inside it: it knows what the clip says.

  scene::Piece finish(const scene::Piece& content) const;
};

/// Where a clip stops if the file does not say.
enum class Ending { open, at_last_cue };

/// `node` may be just a name. Unless the file says otherwise, a silence comes before each cue.
Draft read_draft(const Node& node, const Context& context, Ending ending = Ending::open);

/// The instance name in such a node.
std::string name_in(const Node& node);

/// The frame on which a kind wires its keys: frame 1, or its `wiring:` frame after an intro.
int wiring_frame(const Node& node);
/// Makes that frame run `wire`. The clip stops there if it is after an intro, or has `stops: yes`.
void on_wiring_frame(Symbol& symbol, const Node& node, Action wire);

/// Adds the `cue:` of `node` to `symbol`, and gives what is said. A cue is a recording, which
/// starts on `usual_frame`, or `{frame, play}`, or a list of those.
scene::Lines add_cues(Symbol& symbol, const Node& node, const Context& context, int usual_frame);
/// Adds its `labels:` and its `on:` statements.
void add_labels_and_statements(Symbol& symbol, const Node& node, const Context& context);

}  // namespace tolva
