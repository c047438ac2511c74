// What the tests of units read in the driver's picture of the stage.
#pragma once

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

/// Touches the middle of a clip as a finger would, and gives what happened as it let go.
inline Json touch(Driver& driver, const Json& clip) {
  const std::vector<double> box = clip.at("box");
  const std::string middle =
      std::to_string(box[0] + box[2] / 2) + " " + std::to_string(box[1] + box[3] / 2);
  driver.answer("move " + middle);
  driver.answer("press " + middle);
  return driver.answer("release " + middle).at("events");
}

}  // namespace tolva::drive
