// The files of recordings, read entry by entry, so that one bad entry spoils only itself.
#pragma once

#include <functional>

#include "content/report.hpp"
#include "movie/node.hpp"

namespace tolva::content {

using EntryReader =
    std::function<void(const std::string& name, const Node& value, const Place& place)>;

/// An entry that could not be read, named as well as it could be.
struct Unreadable {
  std::string name;
  Place place;
};

/// Hands each entry of a file's top-level map to `read`, and reports the Problem that it throws. A
/// file that is no YAML is read entry by entry, so that a slip in one spoils only that one.
std::vector<Unreadable> read_entries(const std::filesystem::path& file, Report& report,
                                     const EntryReader& read);

}  // namespace tolva::content
