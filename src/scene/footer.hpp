// The strip under a slide, for notes and for the keys that belong to no one place in it.
// Nothing here takes any room on the slide itself.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

/// One line of words in the middle of the footer.
Piece note(const Piece& words);
/// A note, as made above, that gives the task of the slide's exercise: once the exercise is
/// finished it goes, and `done` stands in its place, if anything. Those are words that lead on,
/// so praise that stays in the footer gives way to them once it has been read.
Piece note_until_done(const Piece& note, const Piece& done);
/// The notes that `holder` shows on its `frames` lead: the movie's other notes give way to them
/// there, and come back after them.
Symbol& leading_notes(Symbol& holder, Span frames);
/// `key` at the height of all keys in the footer.
Piece in_footer(const Piece& key, double x, double width);
/// A small button at the left of the footer, in place 0 or 1.
Piece tool(const std::string& name, const Piece& face, int place);

}  // namespace tolva::scene
