// Makes wrong movie files out of right ones. Most stay well-formed YAML with likely keys and
// values, so that they get past the parser and into the kinds.
#pragma once

#include <yaml-cpp/yaml.h>

#include "robustness/monkey.hpp"

namespace tolva::testing {

class Mutator {
 public:
  Mutator(const std::filesystem::path& folder, unsigned seed);

  std::string next();

 private:
  YAML::Node excerpt();
  void mutate(YAML::Node holder);
  YAML::Node instead_of(const YAML::Node& value, const std::string& key);

  Dice dice_;
  std::vector<YAML::Node> movies_;
  std::vector<std::string> keys_;
  std::map<std::string, std::vector<YAML::Node>> values_;  // All that the course gives each key.
};

}  // namespace tolva::testing
