// The application folder that the fuzzers read beside what they make up: $TOLVA_APP, or else
// the one of the build.
#pragma once

#include <cstdlib>
#include <filesystem>

namespace tolva::fuzz {

inline std::filesystem::path app_folder() {
  const char* chosen = std::getenv("TOLVA_APP");
  return chosen != nullptr ? chosen : TOLVA_APP_DIR;
}

}  // namespace tolva::fuzz
