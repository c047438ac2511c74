// A small course in a scratch folder, with the real voices.
#pragma once

#include <gmock/gmock.h>

#include <sstream>

#include "content/build.hpp"

namespace tolva::content {

class SmallCourse : public testing::Test {
 protected:
  // Writes the least that builds without a problem, which tests expecting none rely on.
  SmallCourse() {
    const fs::path real = fs::path(TOLVA_SOURCE_DIR) / "course";
    for (const char* file : {"recordings/voices/speakers.yaml", "art/picture-set-licence.txt",
                             "recordings/voices/pronunciation.yaml"}) {
      source(file, read_file(real / file));
    }
    // The menu shows the dot, so its picture is laid out even when no movie uses it.
    source("shell/menu.yaml", "units: [{title: Dots, picture: dot}]");
    write_file(paths.picture_set, R"({"width": 32, "height": 32, "aliases": {}, "icons": {
      "dot": {"body": "<circle id=\"a\" r=\"9\" fill=\"#fff\" stroke=\"#fff000\"/>"},
      "box": {"body": "<rect/>"}}})");
  }

  void source(const fs::path& file, std::string_view text) const {
    write_file(paths.course / file, text);
  }
  std::string output(const fs::path& file) const { return read_file(paths.app / file); }
  bool has(const fs::path& file) const { return fs::exists(paths.app / file); }
  // Each call is a whole build, and `progress` gathers the words of them all until a test empties
  // it.
  std::vector<std::string> problems() { return build(paths, progress).lines(); }

  // Must stay above `paths`: members are initialised in the order they are declared, and `paths`
  // is made from it.
  Scratch scratch;
  Paths paths{scratch / "course", scratch / "app", scratch / "cache", scratch / "set.json"};
  std::ostringstream progress;
};

}  // namespace tolva::content
