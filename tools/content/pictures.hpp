// Every picture that a movie may name: our own SVG files first, then the picture set.
//
// One of ours may embed any other, which is drawn into it here so that each file stands alone:
//   <use href="picture:cow" x="0" y="8" width="24" height="24" data-recolour="#9b9b9b:#a56953"/>
#pragma once

#include <map>
#include <optional>

#include "content/files.hpp"
#include "content/report.hpp"

namespace tolva::content {

class Pictures {
 public:
  /// `set` is an Iconify JSON file.
  Pictures(const fs::path& art, const fs::path& set, Report& report);

  std::vector<std::string> own_names() const;
  /// Ours and the set's.
  std::vector<std::string> names() const;
  /// The finished SVG, if there is such a picture.
  std::optional<std::string> svg(const std::string& name);

 private:
  std::string finish(const std::string& name);
  std::string embed(std::string_view use, const Place& place, int serial);

  Report& report_;
  std::map<std::string, fs::path> own_;
  std::map<std::string, std::string> set_;
  std::set<std::string> unfinished_;
};

}  // namespace tolva::content
