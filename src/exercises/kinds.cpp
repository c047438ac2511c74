#include "exercises/kinds.hpp"

#include "exercises/reveal_board.hpp"

namespace tolva {

Kinds exercise_kinds() {
  return {
      {"reveal board", reveal_board},
  };
}

}  // namespace tolva
