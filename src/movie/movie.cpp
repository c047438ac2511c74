/*
 * Reads a movie in three steps: the nodes become a piece, the piece is laid out on a stage, and
 * the labels asked for are checked against those of the finished symbols. The check has to come
 * last, since a label may be asked for before the symbol that has it is placed.
 */
#include "movie/movie.hpp"

#include <set>

#include "movie/context.hpp"

namespace tolva {
namespace {

void gather_labels(const Symbol& symbol, std::set<std::string>& labels) {
  for (const auto& [label, frame] : symbol.labels) labels.insert(label);
  for (const Placement& child : symbol.placements) gather_labels(*child.symbol, labels);
}

}  // namespace

Movie read_movie(std::string_view yaml, std::string_view stem, const Sources& sources) {
  const Document document(yaml);
  const Node root = document.root();
  root.require("kind");

  Reading reading{sources, std::string(stem)};
  Movie& movie = reading.movie;
  movie.title = root["title"].text("");

  // A movie is one clip. One that is shown inside another has a slide's room, or its own `size`.
  const Size size = root.has("size") ? root["size"].size() : Size{};
  const Rect room = size.empty() ? theme::body : Rect{0, 0, size.width, size.height};
  Symbol stage;
  const Context context(reading);
  context.fit(root, context.thing(root), {.holder = &stage, .arrival = 0}, room);
  if (stage.placements.size() != 1) root["kind"].fail("this kind cannot be a movie by itself");
  movie.timeline = stage.placements.front().symbol;

  std::ranges::copy(document.unknown_keys(), std::back_inserter(movie.problems));
  std::set<std::string> labels;
  gather_labels(*movie.timeline, labels);
  // A label counts on whichever nested timeline it stands, not just on the one that asks for it.
  for (const auto& [label, line] : reading.labels_sent) {
    if (!labels.contains(label)) movie.problems.emplace_back(line, "no frame is labelled " + label);
  }
  // `movie` is a reference into `reading`, so without the move the whole Movie would be copied.
  return std::move(movie);
}

std::string movie_file(std::string_view path) {
  return std::string(path) + ".yaml";
}

Movie load_movie(const std::string& path, const Sources& sources) {
  const auto yaml = sources.folder.read(movie_file(path));
  if (!yaml) throw Problem(0, "there is no movie " + path);
  return read_movie(*yaml, std::filesystem::path(path).filename().string(), sources);
}

}  // namespace tolva
