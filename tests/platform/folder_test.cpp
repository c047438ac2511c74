/*
 * Lays out real files in a scratch directory and checks what a Folder finds and reads there.
 * Letter case and paths leading outside come first, then file sizes and things that are not plain
 * files. A refusal shows as an empty optional.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include "support/scratch_folder.hpp"
#include "timeline/file_limits.hpp"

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
  // The last three paths lead to outside.yaml, which exists, so a missing file cannot be why they
  // find nothing.
  for (const char* path : {"", "Content", "Content/absent.yaml", "Content/Cover.yaml/more",
                           "../outside.yaml", "Content/../../outside.yaml", outside.c_str()}) {
    EXPECT_EQ(folder.find(path), std::nullopt) << path;
  }
  EXPECT_EQ(Folder(scratch / "absent").find("Content/Cover.yaml"), std::nullopt);
}

TEST(Folder, RefusesUnreadWhatIsNoPlainFileOrIsLargerThanItsKindMayBe) {
  const ScratchFolder scratch;
  const Folder folder(scratch.root());
  const std::size_t most = file_limit("pictures/any.svg").bytes;
  scratch.write("pictures/empty.svg", "");
  // These take no room on the disk: what they add reads as zeros.
  for (const auto& [name, size] : {std::pair{"pictures/largest.svg", most},
                                   {"pictures/larger.svg", most + 1},
                                   {"snd/large.MP3", most + 1}}) {
    scratch.write(name, "<svg/>");
    std::filesystem::resize_file(scratch / name, size);
  }
  // An empty file gives an empty string, not the nullopt of a refusal.
  EXPECT_EQ(folder.read("pictures/empty.svg"), "");
  EXPECT_EQ(folder.read("pictures/largest.svg").value_or("").size(), most);
  // One byte over the picture limit is still found, as this kind has its own limit.
  EXPECT_TRUE(folder.find("snd/large.mp3"));

  std::filesystem::create_directories(scratch / "Content/folder.yaml");
  // The link names itself, so following it never reaches a file.
  std::filesystem::create_symlink("loop.yaml", scratch / "Content/loop.yaml");
  std::filesystem::create_symlink("/dev/zero", scratch / "Content/device.yaml");
  // Plainly opening a pipe to read blocks until a writer comes, which would hang the test.
  ASSERT_EQ(mkfifo((scratch / "Content/pipe.yaml").c_str(), 0600), 0);
  for (const char* path : {"pictures/larger.svg", "Content/folder.yaml", "Content/loop.yaml",
                           "Content/device.yaml", "Content/pipe.yaml"}) {
    EXPECT_FALSE(folder.find(path)) << path;
    EXPECT_FALSE(folder.read(path)) << path;
  }
}

}  // namespace
}  // namespace tolva::testing
