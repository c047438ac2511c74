// Pieces that become objects with a name or a playhead, and pieces that come and go in time.
// Everything is laid out in the units of the stage, so a clip stands at (0, 0) until it is moved.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

/// `symbol` with `content` on its frames. Give the symbol its length first.
Piece clip(const Symbol& symbol, const std::string& name, const Piece& content);
/// A clip whose position is `origin` while it lies where it was laid out.
Piece clip_at(Point origin, const Symbol& symbol, const std::string& name, const Piece& content);
Piece button(const std::string& name, const Piece& face);
/// `content` as one thing that moves.
Piece moving(const Piece& content, const Motion& motion);
/// `content`, springing up when it is placed.
Piece popping(const Piece& content);
/// `content` on top of its neighbours, where it is meant to overlap them.
Piece floating(const Piece& content);

/// `content` on only these frames of its holder. It keeps its room on the others.
Piece during(const Piece& content, Span frames);
Piece on_frame(const Piece& content, int frame);
/// `content` from `frames.first` to `frames.last`, as the holder would count if it played on from
/// its frame `cue`. Speech often outlasts the frames of a slide, and its bubbles have to as well.
/// Given the `recording` that a statement starts on frame `cue`, it keeps pace with that as it is
/// heard instead: on after the holder stops, and over once the recording is silenced.
Piece timed(const Piece& content, int cue, Span frames, const std::string& recording);

/// `content`, unless the holder has a child called `name` on these frames already.
Piece unless_placed(const std::string& name, const Piece& content);
/// Put into the holder's holder instead, or `levels` further out; -1 for the main timeline.
Piece lifted(const Piece& content, int levels = 1);

}  // namespace tolva::scene
