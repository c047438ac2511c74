// A sentence with the keys "True" and "False". The card tells whether the pupil chose rightly, and
// keeps both keys for another try.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece true_false_card(const Node& node, const Context& context);

}  // namespace tolva
