// Running other programs. No shell is involved, so an argument is only ever an argument.
#pragma once

#include <string>
#include <vector>

namespace tolva::content {

/// Runs a program to its end. If it fails, throws with what it printed.
void run(std::vector<std::string> command);
/// The same, and gives what it printed.
std::string output_of(std::vector<std::string> command);

}  // namespace tolva::content
