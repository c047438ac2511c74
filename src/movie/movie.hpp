// Reading a movie file into symbols. docs/movie-format.md describes the file.
#pragma once

#include "movie/node.hpp"
#include "scene/piece.hpp"
#include "timeline/folder.hpp"

namespace tolva {

class Context;

/// Reads one thing of a movie file: a kind of clip, or an arrangement.
using Reader = std::function<scene::Piece(const Node&, const Context&)>;
/// The readers by the name that follows `kind:`.
using Kinds = std::map<std::string, Reader, std::less<>>;

struct Sources {
  const Folder& folder;
  Ruler& ruler;
  const Kinds& kinds;
};

/// A file that a movie names.
struct Mention {
  enum class Kind { picture, recording, movie, film };
  Kind kind;
  std::string name;
  int line;
};

struct Movie {
  std::shared_ptr<const Symbol> timeline;
  std::string title;
  std::vector<Mention> mentions;
  /// Flaws that it can be played with. The content build reports them; the player does not.
  std::vector<Problem> problems;
};

/// Throws a Problem if the text is no movie at all.
Movie read_movie(std::string_view yaml, std::string_view stem, const Sources& sources);
/// The same for a path such as "Content/cover".
Movie load_movie(const std::string& path, const Sources& sources);
/// The file that holds the movie of that path.
std::string movie_file(std::string_view path);

}  // namespace tolva
