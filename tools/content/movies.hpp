// Copies the movies and the menu, reads them as the player will, and checks all that they name.
#pragma once

#include "content/files.hpp"
#include "content/report.hpp"

namespace tolva::content {

/// A picture that is needed, and who needs it.
struct Wanted {
  std::string name;
  Place place;
};

struct Movies {
  std::vector<fs::path> files;  ///< Those copied to Content/.
  std::vector<Wanted> pictures;
};

/// Writes Content/, titles.tsv and menu.yaml, and tells which pictures they show. The recordings
/// must be laid out already, since a movie takes its timing from their captions.
Movies lay_out_movies(const fs::path& course, const fs::path& app, Report& report);
/// Takes the movies with a problem out of Content/ again, once all are checked.
void leave_out_flawed(const Movies& movies, const fs::path& app, Report& report);

}  // namespace tolva::content
