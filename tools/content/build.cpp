/*
 * Runs the content build step by step, writing fonts, recordings, movies, pictures and films to
 * the application folder. One Report goes through the steps after the fonts, gathers what they
 * find, and is returned to the caller. The movies come before the pictures because they yield the
 * list of wanted ones, each with the place that asks for it.
 */
#include "content/build.hpp"

#include <map>

#include "content/films.hpp"
#include "content/limits.hpp"
#include "content/movies.hpp"
#include "content/pictures.hpp"
#include "content/recordings.hpp"
#include "movie/node.hpp"
#include "timeline/folder.hpp"

namespace tolva::content {
namespace {

void lay_out_fonts(const fs::path& app) {
  Output output(app / "fonts");
  for (const char* name : {"Andika-Regular.ttf", "Andika-Bold.ttf"}) {
    output.write(name, read_file(fs::path("/usr/share/fonts/truetype/andika") / name));
  }
  output.write("LICENCE.txt", read_file("/usr/share/doc/fonts-sil-andika/copyright"));
  output.remove_stale();
}

void lay_out_pictures(const Paths& paths, const std::vector<Wanted>& wanted, Output& output,
                      Report& report) {
  Pictures pictures(paths.course / "art", paths.picture_set, report);
  std::map<std::string, bool> exists;
  const auto lay_out = [&](const std::string& name) {
    // A name is looked up once, however often it is wanted. A missing one stays false in the map,
    // and is still reported for each place that wants it.
    const auto [known, is_new] = exists.try_emplace(name);
    if (const auto svg = is_new ? pictures.svg(name) : std::nullopt) {
      output.write(name + ".svg", *svg);
      known->second = true;
    }
    return known->second;
  };
  for (const std::string& name : pictures.own_names()) lay_out(name);
  for (const auto& [name, place] : wanted) {
    if (lay_out(lower_case(name))) continue;
    const std::string meant = likely_meant(lower_case(name), pictures.names());
    report.add(place, "there is no picture \"" + name + "\"" +
                          (meant.empty() ? "" : ": did you mean " + meant + "?"));
  }
}

}  // namespace

Report build(const Paths& paths, std::ostream& progress) {
  Report report;
  lay_out_fonts(paths.app);
  lay_out_recordings(read_scripts(paths.course / "recordings", report), paths.cache, paths.app,
                     report, progress);
  const Movies movies = lay_out_movies(paths.course, paths.app, report);
  Output pictures(paths.app / "pictures");
  lay_out_pictures(paths, movies.pictures, pictures, report);
  // Must follow the pictures, since a missing one is added to the report that this step is given.
  leave_out_flawed(movies, paths.app, report);
  // Has to be written before `remove_stale`, which would otherwise delete the licence.
  pictures.write("LICENCE.txt", read_file(paths.course / "art/picture-set-licence.txt"));
  pictures.remove_stale();
  lay_out_films(paths, report, progress);
  check_limits(paths, report);
  return report;
}

Report build_art(const Paths& paths) {
  Report report;
  Output pictures(paths.app / "pictures");
  // With nothing wanted, only the names from `own_names` are laid out. Calling `remove_stale`
  // afterwards would delete the other pictures of an earlier build.
  lay_out_pictures(paths, {}, pictures, report);
  return report;
}

}  // namespace tolva::content
