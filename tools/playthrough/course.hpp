// The movies of an application folder, ready to be played through.
#pragma once

#include "movie/movie.hpp"
#include "playthrough/playthrough.hpp"

namespace tolva::playthrough {

class Course {
 public:
  Course(const Folder& folder, Ruler& ruler);
  Course(const Course&) = delete;
  Course& operator=(const Course&) = delete;

  /// Good for as long as the course is. Throws a Problem if there is no such movie.
  Subject subject(const std::string& stem);
  /// The play-through, with the flaws of the movie file itself as its first findings.
  Report check(const std::string& stem);

 private:
  const Movie& movie(const std::string& path);
  std::optional<Speech> length_of(std::string_view recording);
  std::vector<std::string> captions_of(std::string_view recording);
  std::vector<Line> lines_of(std::string_view recording);

  const Kinds kinds_;
  const Sources sources_;
  // Read once, since clips are known from one sitting to the next by their symbols.
  std::map<std::string, Movie> movies_;
  std::map<std::string, std::optional<Speech>, std::less<>> lengths_;
  std::map<std::string, std::vector<std::string>, std::less<>> captions_;
  std::map<std::string, std::vector<Line>, std::less<>> lines_;
};

}  // namespace tolva::playthrough
