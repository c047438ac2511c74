#include "shell/kinds.hpp"

#include "exercises/kinds.hpp"
#include "player/kinds.hpp"
#include "shell/loader.hpp"

namespace tolva {

Kinds course_kinds() {
  Kinds kinds{
      {"loader", loader},
  };
  kinds.merge(player_kinds());
  kinds.merge(exercise_kinds());
  return kinds;
}

}  // namespace tolva
