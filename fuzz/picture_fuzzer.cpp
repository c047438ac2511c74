// Draws whatever the fuzzer makes up as an SVG file, at two sizes, as the player reads a picture:
// from a file in pictures/.
#include <unistd.h>

#include <fstream>

#include "platform/rasters.hpp"

namespace {

/// A folder of the fuzzer's own, with the one picture in it.
struct Scratch {
  Scratch() {
    std::string name = std::filesystem::temp_directory_path() / "tolva-fuzz-XXXXXX";
    if (mkdtemp(name.data()) == nullptr) std::abort();
    root = name;
    std::filesystem::create_directory(root / "pictures");
  }
  ~Scratch() { std::filesystem::remove_all(root); }

  std::filesystem::path root;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const Scratch scratch;
  static const tolva::Folder folder(scratch.root);
  std::ofstream(scratch.root / "pictures/fuzzed.svg", std::ios::binary)
      .write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  tolva::Rasters rasters(folder, 16 * 1024 * 1024);  // Fresh, so that nothing is remembered.
  for (const tolva::Size size_in_pixels : {tolva::Size{64, 64}, tolva::Size{300, 120}}) {
    rasters.picture("fuzzed", size_in_pixels);
  }
  return 0;
}
