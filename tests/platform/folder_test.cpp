#include <gtest/gtest.h>

#include "support/scratch_folder.hpp"

namespace tolva::testing {
namespace {

TEST(Folder, FindsFilesWhateverTheirCaseAndOnlyInsideItself) {
  const ScratchFolder scratch;
  scratch.write("app/Content/Cover.yaml", "cover");
  scratch.write("outside.yaml", "outside");
  const Folder folder(scratch / "app");

  EXPECT_EQ(folder.read("Content/Cover.yaml"), "cover");
  EXPECT_EQ(folder.read("content/COVER.YAML"), "cover");
  const std::string outside = scratch / "outside.yaml";
  for (const char* path : {"", "Content", "Content/absent.yaml", "Content/Cover.yaml/more",
                           "../outside.yaml", "Content/../../outside.yaml", outside.c_str()}) {
    EXPECT_EQ(folder.find(path), std::nullopt) << path;
  }
  EXPECT_EQ(Folder(scratch / "absent").find("Content/Cover.yaml"), std::nullopt);
}

}  // namespace
}  // namespace tolva::testing
