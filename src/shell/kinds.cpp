/*
 * Joins the shell's four kinds with those of the player and the exercises in the one table that
 * the launcher loads movies with.
 */
#include "shell/kinds.hpp"

#include "exercises/kinds.hpp"
#include "player/kinds.hpp"
#include "shell/cover.hpp"
#include "shell/loader.hpp"
#include "shell/slide_show.hpp"

namespace tolva {

Kinds course_kinds() {
  Kinds kinds{
      {"cover", cover},
      {"loader", loader},
      {"page flipper", page_flipper},
      {"slide show", slide_show},
  };
  kinds.merge(player_kinds());
  kinds.merge(exercise_kinds());
  return kinds;
}

}  // namespace tolva
