// All that is wrong with the course's sources. The build goes on past a problem, so that one run
// shows every one of them and still lays out whatever is sound.
#pragma once

#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace tolva::content {

/// A line of a source file, counted from 1.
struct Place {
  std::filesystem::path file;
  int line = 1;

  // NOLINTNEXTLINE(modernize-use-nullptr): it mistakes the 0 that the compiler compares with.
  friend auto operator<=>(const Place&, const Place&) = default;
};

/// "file:line", with the file as seen from the working directory if it lies inside that.
std::string to_string(const Place& place);

class Report {
 public:
  void add(Place place, std::string why) { problems_.emplace(std::move(place), std::move(why)); }
  /// Each problem once, as "file:line: what is wrong", in the order of files and lines.
  std::vector<std::string> lines() const;

 private:
  std::set<std::pair<Place, std::string>> problems_;
};

}  // namespace tolva::content
