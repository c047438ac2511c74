// What the tests of units do with the driver: the commands that give events, the tree and its
// clips, and a touch as a finger gives it.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "drive/driver.hpp"
#include "drive/tree.hpp"

namespace tolva::drive {

class DriveTest : public testing::Test {
 protected:
  Json events(const std::string& command) { return driver.answer(command).at("events"); }
  Json tree() { return driver.answer("tree").at("tree"); }
  Json clip(const std::string& name) { return drive::clip(driver, name); }
  int slide() { return tree().at("slide_jamping"); }

  /// Each gives what happened meanwhile.
  Json touch(const Json& node) { return drive::touch(driver, node); }
  Json touch(const std::string& name) { return touch(clip(name)); }
  Json touch(const char* name) { return touch(std::string(name)); }

  Driver driver{TOLVA_APP_DIR};
};

}  // namespace tolva::drive
