// tolva-bench: prints each of the player's figures beside its limit. docs/tools.md tells how they
// are taken.
#include <iostream>

#include "benchmarks/measures.hpp"
#include "platform/heap.hpp"
#include "support/rig.hpp"

namespace {

using namespace tolva::bench;

void print(const Rows& rows) {
  for (const auto& [what, figure, limit, unit, remark] : rows) {
    std::printf("%-44s %7s %-6s %5g  %-4s  %s\n", what.c_str(), decimal(figure).c_str(),
                unit.c_str(), limit, figure <= limit ? "" : "OVER", remark.c_str());
  }
  std::fflush(stdout);
}

}  // namespace

int main(int argc, char** argv) try {
  tolva::settle_heap();  // As the player does.
  const Stems stems =
      argc > 1 ? Stems(argv + 1, argv + argc) : tolva::testing::stems_in(TOLVA_APP_DIR);
  VirtualScreen screen(1920, 1080);
  setenv("DISPLAY", screen.display().c_str(), 1);
  setenv("SDL_VIDEODRIVER", "x11", 1);
  setenv("SDL_AUDIODRIVER", "dummy", 1);

  std::printf("%zu movies at %d x %d\n\n%-44s %7s %12s\n", stems.size(), screen.width,
              screen.height, "what", "figure", "limit");
  print(peak_memory(stems));  // First, while this process has done nothing else.
  print(lessons(stems));
  print(tracing());
  print(first_picture(screen));
  print(click_and_rest(screen));
  return 0;
} catch (const std::exception& error) {
  std::cerr << "tolva-bench: " << error.what() << '\n';
  return 1;
}
