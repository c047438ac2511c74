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
  bool concerns(const std::filesystem::path& file) const;

  /// A movie with a problem is left out of the application folder, so that the rest can be used.
  void leave_out(std::string stem) { left_out_.push_back(std::move(stem)); }
  const std::vector<std::string>& left_out() const { return left_out_; }

 private:
  std::set<std::pair<Place, std::string>> problems_;
  std::vector<std::string> left_out_;
};

}  // namespace tolva::content
