// Pieces that become objects with a name or a playhead, and pieces that come and go in time.
// Everything is laid out in the units of the stage, so a clip stands at (0, 0) until it is moved.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

/// `symbol` with `content` on its frames. Give the symbol its length first.
Piece clip(Symbol symbol, std::string name, Piece content);
/// A clip whose position is `origin` while it lies where it was laid out.
Piece clip_at(Point origin, Symbol symbol, std::string name, Piece content);
Piece button(std::string name, Piece face);
/// `content` as one thing that moves.
Piece moving(Piece content, Motion motion);
/// `content`, springing up when it is placed.
Piece popping(Piece content);
/// `content` on top of its neighbours, where it is meant to overlap them.
Piece floating(Piece content);

/// `content` on only these frames of its holder. It keeps its room on the others.
Piece during(Piece content, Span frames);
Piece on_frame(Piece content, int frame);
/// `content` from `frames.first` to `frames.last`, as the holder would count if it played on from
/// its frame `cue`. Speech often outlasts the frames of a slide, and its bubbles have to as well.
Piece timed(Piece content, int cue, Span frames);

/// `content`, unless the holder has a child called `name` on these frames already.
Piece unless_placed(std::string name, Piece content);
/// Put into the holder's holder instead, or `levels` further out; -1 for the main timeline.
Piece lifted(Piece content, int levels = 1);

}  // namespace tolva::scene
