// The card of a word board: once a key has been touched, its word stands large, with its picture
// if it has one, for as long as it is heard.
#pragma once

#include <map>
#include <string_view>
#include <vector>

#include "exercises/word_board/bricks.hpp"
#include "scene/piece.hpp"

namespace tolva::word_wall {

inline constexpr std::string_view card_class = "word_card";

/// Where each word's key ended up.
using Places = std::map<const Brick*, Rect>;

/// One clip of the class `card_class`, whose frames show each word's card in turn.
scene::Piece card_clip(const std::vector<Brick>& bricks, const Places& places, Ruler& ruler);

}  // namespace tolva::word_wall
