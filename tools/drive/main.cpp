// tolva-drive [APPLICATION_FOLDER]: reads one command a line, and answers each with a line of JSON.
#include <iostream>

#include "drive/driver.hpp"

int main(int argc, char** argv) try {
  namespace fs = std::filesystem;
  using tolva::drive::Json;
  tolva::drive::Driver driver(argc > 1 ? fs::path(argv[1])
                                       : fs::canonical("/proc/self/exe").parent_path() / "app");
  for (std::string line; std::getline(std::cin, line);) {
    // A damaged movie may hold text that is not UTF-8.
    std::cout << driver.answer(line).dump(-1, ' ', false, Json::error_handler_t::replace) << '\n'
              << std::flush;
  }
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 1;
}
