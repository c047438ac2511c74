// Turns scripts into snd/ and captions/. Each recording is kept in a cache under a fingerprint of
// its script, so only what has changed is made again, and any number of builds may share the cache.
#pragma once

#include <ostream>

#include "content/scripts.hpp"

namespace tolva::content {

void lay_out_recordings(const std::vector<Script>& scripts, const fs::path& cache,
                        const fs::path& app, Report& report, std::ostream& progress);

}  // namespace tolva::content
