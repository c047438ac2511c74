// What the tests of units read in the driver's picture of the stage.
#pragma once

#include <string>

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

}  // namespace tolva::drive
