/*
 * Goes through the laid-out application folder, measures the files whose extension has an entry in
 * file_limits, and reports those over the limit. check_limits() does the walk; for a file that is
 * too large it asks Sources, which works back from the file's folder and name to the script,
 * movie, picture or film it was made from. The problem is thus reported where it can be mended,
 * and not in the made file, unless no source is found.
 */
#include "content/limits.hpp"

#include <algorithm>

#include "content/scripts.hpp"
#include "timeline/file_limits.hpp"
#include "timeline/folder.hpp"

namespace tolva::content {
namespace {

// Rounds up, so that a file just over a limit of whole kilobytes does not show the same figure as
// the limit: were a kilobyte 1024 bytes, 2049 would give 3 KB.
std::string in_kilobytes(std::uintmax_t bytes) {
  return std::to_string((bytes + kilobyte - 1) / kilobyte) + " KB";
}

/// The line at which a source passes the limit, if it is larger itself; or else its first.
Place passing(const fs::path& source, std::size_t limit) {
  // A source may be small enough while what is made from it is not, and then no line of it is to
  // blame. Past this test the text is longer than `limit`, which the count below needs to stay
  // inside it.
  if (!fs::exists(source) || fs::file_size(source) <= limit) return {source};
  const std::string text = read_file(source);
  return {source, 1 + static_cast<int>(std::count(text.begin(), text.begin() + limit, '\n'))};
}

/// The first file of that name under the folder, whatever its letter case, but not under `besides`.
std::optional<fs::path> find_source(const fs::path& folder, const fs::path& name,
                                    std::initializer_list<const char*> besides = {}) {
  for (const fs::path& file : files_under(folder, name.extension().string())) {
    // The first part of the path inside the folder, so `besides` shuts out whole top folders:
    // "films/farm/cow.yaml" gives "films".
    const fs::path first = *file.lexically_relative(folder).begin();
    if (std::ranges::count(besides, first) == 0 &&
        lower_case(file.filename().string()) == lower_case(name.string())) {
      return file;
    }
  }
  return std::nullopt;
}

class Sources {
 public:
  explicit Sources(const Paths& paths) : paths_(paths) {
    Report ignored;  // The build has reported these already.
    for (const Script& script : read_scripts(paths.course / "recordings", ignored)) {
      // emplace() keeps the first script of a name, so a later duplicate does not move the blame.
      scripts_.emplace(lower_case(script.name), script.place);
    }
  }

  /// Where a file of the application folder, such as "snd/one.mp3", came from.
  Place of(const fs::path& inside, std::size_t limit) const {
    // A file at the top, such as "menu.yaml", has no parent path and gets an empty folder name.
    const std::string folder = inside.has_parent_path() ? inside.begin()->string() : "";
    const fs::path name = inside.filename();
    const std::string stem = lower_case(name.stem().string());
    if (folder == "snd" || folder == "captions") {
      if (const auto script = scripts_.find(stem); script != scripts_.end()) return script->second;
    } else if (folder == "Content") {
      const auto own = find_source(paths_.course, name, {"recordings", "films"});
      if (own) return passing(*own, limit);
    } else if (inside == "menu.yaml") {
      return passing(paths_.course / "shell/menu.yaml", limit);
    } else if (folder == "pictures") {
      return passing(find_source(paths_.course / "art", name).value_or(paths_.picture_set), limit);
    } else if (folder == "films") {
      // The film has its name from its movie file, so a change of extension leads back to it. The
      // limit is on the video and not on this text, so no line is worked out.
      return {paths_.course / "films" / fs::path(name).replace_extension(".yaml")};
    }
    // Also reached by a sound without a script and by a movie whose source is not found: the made
    // file is then named itself.
    return {paths_.app / inside};
  }

 private:
  // Held by reference, so the caller's Paths must outlive this object.
  const Paths& paths_;
  std::map<std::string, Place> scripts_;
};

}  // namespace

void check_limits(const Paths& paths, Report& report) {
  const Sources sources(paths);
  for (const auto& entry : fs::recursive_directory_iterator(paths.app)) {
    const fs::path inside = entry.path().lexically_relative(paths.app);
    const std::string extension = lower_case(inside.extension().string());
    if (!entry.is_regular_file() ||
        std::ranges::count(file_limits, extension, &FileLimit::extension) == 0) {
      continue;
    }
    const std::size_t limit = file_limit(inside.string()).bytes;
    if (entry.file_size() <= limit) continue;
    report.add(sources.of(inside, limit), "makes " + inside.string() + " of " +
                                              in_kilobytes(entry.file_size()) +
                                              ", and the player refuses a " + extension +
                                              " file larger than " + in_kilobytes(limit));
  }
}

}  // namespace tolva::content
