// How large each kind of file in the application folder may be. A larger one is refused unread,
// so that a damaged or swollen file leaves one picture or one sound out and the lesson goes on.
#pragma once

#include <array>
#include <cstddef>
#include <string_view>

namespace tolva {

struct FileLimit {
  std::string_view extension;
  std::size_t bytes;
};

inline constexpr std::size_t kilobyte = 1024;
inline constexpr std::size_t megabyte = 1024 * kilobyte;

// When these were chosen, the course's largest files were a movie of 11 KB, a picture of 21 KB, a
// recording of 340 KB (a rhyme of 42 seconds), a film of 2.5 MB (23 seconds at 1024 x 576), a font
// of 681 KB and a table of 3.6 KB (the titles). Each limit leaves room for ten times as much or
// more, and a file of the limit is still dealt with in well under a tenth of a second: a movie of
// 128 KB is read in 40 ms, and a picture of 256 KB with 4,700 shapes is drawn in 35 ms.
inline constexpr std::array file_limits{
    FileLimit{".yaml", 128 * kilobyte}, FileLimit{".svg", 256 * kilobyte},
    FileLimit{".mp3", 4 * megabyte},    FileLimit{".ogv", 32 * megabyte},
    FileLimit{".ttf", 8 * megabyte},    FileLimit{".tsv", 64 * kilobyte},
};
/// For files of any other kind, which the player does not read.
inline constexpr FileLimit other_files{"", 64 * kilobyte};

/// The limit for a path such as "pictures/cat.svg", by its extension, whatever its letter case.
const FileLimit& file_limit(std::string_view path);

}  // namespace tolva
