// The findings that are put up with, each with its reason.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace tolva::playthrough {

struct Exception {
  std::string movie;
  std::string finding;  ///< Any part of the finding's text.
};

/// Throws if the file is not a list of `movie`, `finding` and `because`.
std::vector<Exception> read_exceptions(const std::filesystem::path& file);

/// The findings that no exception covers, and a new one for each exception that covers nothing.
std::vector<std::string> unexcused(const std::vector<std::string>& findings,
                                   const std::string& stem,
                                   const std::vector<Exception>& exceptions);

}  // namespace tolva::playthrough
