// What the tests of units read in the driver's picture of the stage.
#pragma once

#include <stdexcept>
#include <string>
#include <vector>

#include "drive/driver.hpp"

namespace tolva::drive {

/// The first clip in the tree, depth first, of that instance name or class.
inline const Json* find(const Json& node, const std::string& name) {
  if (node.at("name") == name || node.at("class") == name) return &node;
  for (const Json& child : node.at("children")) {
    if (const Json* found = find(child, name)) return found;
  }
  return nullptr;
}

/// The clip of that instance name or class in the open movie; a test that asks for one that is
/// not there fails.
inline Json clip(Driver& driver, const std::string& name) {
  const Json movie = driver.answer("tree").at("tree");
  const Json* found = find(movie, name);
  if (found == nullptr) throw std::runtime_error("nothing is called " + name);
  return *found;
}

/// The middle of a clip's box, as a pointer command takes it: "X Y".
inline std::string middle(const Json& clip) {
  const std::vector<double> box = clip.at("box");
  return std::to_string(box[0] + box[2] / 2) + " " + std::to_string(box[1] + box[3] / 2);
}

/// Touches the middle of a clip as a finger would, and gives what happened as it let go.
inline Json touch(Driver& driver, const Json& clip) {
  const std::string at = middle(clip);
  driver.answer("move " + at);
  driver.answer("press " + at);
  return driver.answer("release " + at).at("events");
}

/// Whether one of `events` is of that kind ("sound", "bound", "stop"), for that path if one is
/// given.
inline bool has(const Json& events, const std::string& kind, const std::string& path = {}) {
  for (const Json& event : events) {
    if (!event.contains(kind)) continue;
    if (path.empty() || event.at(kind) == path) return true;
  }
  return false;
}

}  // namespace tolva::drive
