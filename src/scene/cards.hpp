// What things are set on: cards to read, keys to touch, and gaps to fill.
#pragma once

#include "scene/piece.hpp"
#include "scene/text.hpp"

namespace tolva::scene {

struct Finish {
  Colour fill = theme::white;
  Colour outline = theme::edge;
  double radius = theme::corner;
};

inline constexpr Finish plain_finish{};
inline constexpr Finish cream_finish{theme::cream, {0xEFD78A}};
inline constexpr Finish right_finish{theme::pale_right, theme::right};
inline constexpr Finish wrong_finish{theme::pale_wrong, theme::wrong};

/// A rounded box that fills its place and hides what is under it.
Piece plate(Finish finish = {});
Piece card(Piece content, Finish finish = {});
/// A line round its place, `inset` from the edge, to mark what has been chosen.
Piece ring(Pen pen, double inset = 0, double radius = theme::corner);

/// The face of something to touch: yellow once it is wired, and a plain card until then.
/// A picture gets a yellow rim instead, so that its own colours stay true.
Piece key(const Piece& content);
/// A key with `over` laid on its face and under its content, such as a plain card that comes
/// over it once nothing can wake it any more.
Piece key_under(const Piece& content, const Piece& over);
/// Looks like a wired key but is none.
Piece key_likeness(const Piece& content);
/// A key whose turn has not come yet: a plain card with its face, as a key looks before it is
/// wired, so that what it hides reads as something to uncover later, not as a blank to fill in.
/// Most show a plain "?", for what they hide is said or shown when they are touched.
Piece key_to_come(const Piece& content = text("?"));
/// An answer that has been found: green, and as large as a key with the same content.
Piece solved(const Piece& content);
/// What a key showed already and now has been touched: a plain card, as large as a key with the
/// same content, for it is neither found nor right.
Piece shown(const Piece& content);
/// A blank that waits to be filled in, such as a missing word or number: a line to write on. With
/// `letters`, it is as long as so many letters of the type around it, so that its length tells
/// how much is to be written there: one letter's line is the place for a mark. One `before_a_mark`
/// holds what comes in it at its right end, against the full stop or comma after it.
Piece gap(const Piece& content = {}, int letters = 0, bool before_a_mark = false);
/// A dashed place to drop something on. Only a drag board's targets look like this, since that
/// is what the help teaches it to mean.
Piece drop_gap(const Piece& content = {});
/// The soft place that a key leaves when it has gone.
Piece vacancy();

/// The colour of a yellow control in each mood.
Colour key_colour(Mood mood);

}  // namespace tolva::scene
