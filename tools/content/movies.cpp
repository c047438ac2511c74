/*
 * Copies the movies into Content/, then reads each movie and film and checks what it names against
 * the recordings, movies and film sources at hand. Names of pictures are not checked but gathered,
 * each with the place that wants it, and handed to the caller along with the copied files. A
 * problem with one movie is reported and the next is taken, so one build lists as many as it can.
 * leave_out_flawed() goes by the report alone, so it belongs after the steps that add to it.
 */
#include "content/movies.hpp"

#include <algorithm>

#include "content/advice.hpp"
#include "movie/movie.hpp"
#include "movie/node.hpp"
#include "platform/canvas.hpp"
#include "shell/kinds.hpp"

namespace tolva::content {
namespace {

// Content/ is flat: a movie loses the folders it lay in, so its name must be the only one of its
// kind in the whole course, whatever its letter case.
std::vector<fs::path> copy_movies(const fs::path& course, const fs::path& app, Report& report) {
  Output output(app / "Content");
  std::vector<fs::path> files;
  std::map<std::string, fs::path> taken;
  for (const fs::path& file : files_under(course, ".yaml")) {
    const fs::path inside = file.lexically_relative(course);
    if (*inside.begin() == "recordings" || *inside.begin() == "films" ||
        inside == "shell/menu.yaml")
      continue;
    // If the name is taken, emplace() changes nothing and `first` is the earlier file. With
    // "farm/cow.yaml" copied, "zoo/Cow.yaml" is reported and stays out of both Content/ and the
    // list.
    if (const auto [first, is_new] = taken.emplace(lower_case(file.stem().string()), file);
        !is_new) {
      report.add({file}, "this name is taken by " + to_string({first->second}));
      continue;
    }
    output.write(file.filename(), read_file(file));
    files.push_back(file);
  }
  output.remove_stale();
  return files;
}

/// Adds the files that a kind brings along without the movie file naming them.
void mention_built_in(const Symbol& symbol, std::vector<Mention>& mentions) {
  const auto mention = [&](Mention::Kind kind, const std::string& name) {
    const auto is_it = [&](const Mention& other) {
      return other.kind == kind && other.name == name;
    };
    if (std::ranges::none_of(mentions, is_it)) mentions.push_back({kind, name, 1});
  };
  for (const BoundSound& sound : symbol.sounds) mention(Mention::Kind::recording, sound.path);
  if (symbol.figure && !symbol.figure->picture.empty()) {
    mention(Mention::Kind::picture, symbol.figure->picture);
  }
  // Goes down through all the symbols placed within symbols. One that is placed twice is visited
  // twice, but the test above adds its files once.
  for (const Placement& child : symbol.placements) mention_built_in(*child.symbol, mentions);
}

void check_mention(const Mention& mention, const Place& place, const Folder& course,
                   const Folder& app, Report& report, std::vector<Wanted>& pictures,
                   const std::vector<std::string>& recordings) {
  const auto need = [&](const std::string& what, const Folder& folder, const std::string& path) {
    if (folder.find(path)) return;
    // Empty unless a recording is missing and likely_meant() has a name to offer; the message then
    // ends without a question.
    const std::string meant =
        mention.kind == Mention::Kind::recording ? likely_meant(mention.name, recordings) : "";
    report.add(place, "there is no " + what + " \"" + mention.name + "\"" +
                          (meant.empty() ? "" : ": did you mean " + meant + "?"));
  };
  switch (mention.kind) {
    case Mention::Kind::picture:
      return pictures.push_back({mention.name, place});
    case Mention::Kind::recording:
      return need("recording", app, mention.name);
    case Mention::Kind::movie:
      return need("movie", app, movie_file(mention.name));
    case Mention::Kind::film:  // Films are shot last of all, so this looks for its source.
      return need("film", course, "films/" + movie_file(mention.name));
  }
}

void add_unreadable(const fs::path& file, const std::string& yaml, const Problem& problem,
                    Report& report) {
  const Advice advice = advise(yaml, problem);
  report.add({file, advice.line}, advice.words);
}

void copy_menu(const fs::path& file, const fs::path& app, Report& report,
               std::vector<Wanted>& pictures) {
  const std::string yaml = read_file(file);
  // Written before it is read, so the menu is laid out even if a problem is found in it below. The
  // pictures gathered up to that problem stay wanted.
  write_file(app / "menu.yaml", yaml);
  try {
    const Document document(yaml);
    for (const Node& unit : document.root()["units"].items()) {
      if (unit["title"].text().empty()) unit.fail("the unit has no title");
      pictures.push_back({unit["picture"].text(), {file, unit.line()}});
    }
    for (const Problem& key : document.unknown_keys()) report.add({file, key.line}, key.what());
  } catch (const Problem& problem) {
    add_unreadable(file, yaml, problem, report);
  }
}

}  // namespace

Movies lay_out_movies(const fs::path& course, const fs::path& app, Report& report) {
  Movies movies{copy_movies(course, app, report)};
  // A list apart from movies.files: films are to be read and checked like movies, but they are not
  // in Content/, and leave_out_flawed() must not look for them there.
  std::vector<fs::path> files = movies.files;
  std::ranges::copy(files_under(course / "films", ".yaml"), std::back_inserter(files));
  const Folder sources(course);
  const Folder folder(app);
  Canvas ruler(folder, 1, 1);
  const Kinds kinds = course_kinds();
  std::vector<std::string> recordings;  // For a misspelt name to be told which one it means.
  for (const fs::path& sound : files_under(app / "snd", ".mp3")) {
    // With the folder in front, as a movie names them, so that likely_meant() compares like with
    // like.
    recordings.push_back("snd/" + sound.filename().string());
  }

  // Which of the cast are children, for a dialogue to stand them shorter than a grown-up.
  if (const fs::path cast = course / "art/cast/children.txt"; fs::exists(cast)) {
    write_file(app / "children.txt", read_file(cast));
  }

  std::vector<Wanted>& pictures = movies.pictures;
  std::string titles;
  for (const fs::path& file : files) {
    const std::string yaml = read_file(file);
    try {
      Movie movie = read_movie(yaml, file.stem().string(), {folder, ruler, kinds});
      // One row for each movie or film, its name and title parted by a tab. One that cannot be
      // read has thrown before this and gets no row.
      titles += file.stem().string() + '\t' + movie.title + '\n';
      // These flaws did not stop the reading, so the files that the movie names are still checked
      // below.
      for (const Problem& flaw : movie.problems) report.add({file, flaw.line}, flaw.what());
      // Must come before the loop, which then checks these files along with those that the movie
      // names.
      mention_built_in(*movie.timeline, movie.mentions);
      for (const Mention& mention : movie.mentions) {
        check_mention(mention, {file, mention.line}, sources, folder, report, pictures, recordings);
      }
    } catch (const Problem& problem) {
      add_unreadable(file, yaml, problem, report);
    } catch (const std::exception& error) {
      // An error of another kind brings no line, so the file as a whole is blamed. Caught inside
      // the loop, it does not keep the other files from being checked.
      report.add({file}, error.what());
    }
  }
  write_file(app / "titles.tsv", titles);
  copy_menu(course / "shell/menu.yaml", app, report, movies.pictures);
  return movies;
}

void leave_out_flawed(const Movies& movies, const fs::path& app, Report& report) {
  for (const fs::path& file : movies.files) {
    if (!report.concerns(file)) continue;
    // The flat name under which copy_movies() wrote it. The source in the course folder is left as
    // it is.
    fs::remove(app / "Content" / file.filename());
    report.leave_out(file.stem().string());
  }
}

}  // namespace tolva::content
