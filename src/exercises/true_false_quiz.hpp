// Statements about a text that the class has just read, heard one at a time. For each, the pupil
// touches True or False. A wrong touch is answered, and the pupil tries again; a right one is
// praised, says the true sentence where the statement was false, and after a pause the quiz goes
// on to the next statement by itself. At the end it shows every statement with its answer.
#pragma once

#include "movie/context.hpp"

namespace tolva {

scene::Piece true_false_quiz(const Node& node, const Context& context);

}  // namespace tolva
