// Words on a slide. In any text, *stars* pick out a letter or word, and a line break is kept.
#pragma once

#include "scene/piece.hpp"

namespace tolva::scene {

enum class Align { centre, left };

/// Lesson text, in the size of its slide.
Piece text(std::string words);
/// Text of a fixed size, for the frame around the lesson. It wraps if it must.
Piece label(std::string words, Font font, Colour colour = theme::ink, Align align = Align::centre);
/// The size of `font`, or as much less as it takes for `words` to fit `width` in one line.
double size_to_fit(std::string_view words, Font font, double width, Ruler& ruler);

Piece bold(const Piece& piece);
Piece coloured(const Piece& piece, Colour colour);
Piece flush_left(const Piece& piece);
/// Its marked words are underlined in the colour of a mark, and keep the places they have unmarked.
Piece underlined(const Piece& piece);
/// Its sentences each begin a line, as a text for reading aloud is set; a long one still wraps.
Piece sentence_by_sentence(const Piece& piece);
/// Type and pictures `factor` times as large. Type never gets too small to read.
Piece zoomed(const Piece& piece, double factor);

}  // namespace tolva::scene
