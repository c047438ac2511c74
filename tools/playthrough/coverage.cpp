#include "playthrough/coverage.hpp"

#include <optional>
#include <set>

namespace tolva::playthrough {
namespace {

/// The first text, picture or button in it; empty if it is mere decoration.
std::string substance_of(const Placement& placement) {
  const Symbol& symbol = *placement.symbol;
  if (symbol.role == Symbol::Role::button) {
    return "button " + placement.name;
  }
  if (symbol.figure && !describe(*symbol.figure).empty()) return describe(*symbol.figure);
  for (const Placement& child : symbol.placements) {
    if (std::string found = substance_of(child); !found.empty()) return found;
  }
  return "";
}

/// A signpost has one wording for each way in which its tab may look when the class arrives:
/// "Touch More to go on", or "Touch More again to go on". Both stand for one tab's signpost.
std::optional<std::string> signpost_of(const Placement& placement) {
  std::string words = substance_of(placement);
  if (!words.starts_with("\"Touch ") || !words.ends_with(" to go on\"")) return std::nullopt;
  if (const std::size_t again = words.find(" again to go on"); again != std::string::npos) {
    words.erase(again, std::string_view(" again").size());
  }
  return words;
}

bool has_more_than_its_first_frame(const Symbol& symbol) {
  return std::ranges::any_of(symbol.placements,
                             [](const Placement& child) { return child.frames.first > 1; });
}

}  // namespace

void Coverage::note(const Clip& clip, Key key) {
  if (!clip.visible()) return;
  shown_.insert(key);
  if (clip.frame() > 1) started_.insert(key);
  for (const auto& child : clip.children()) {
    // A movie within a movie is played through on its own account.
    if (!child->is_movie()) note(*child, key_of(key, child->placement()));
  }
}

std::vector<std::string> Coverage::gaps(const Symbol& timeline, Span frames) const {
  std::vector<const Placement*> here;
  for (const Placement& placement : timeline.placements) {
    if (furniture_of(timeline, placement) == Furniture::none &&
        frames.contains(placement.frames.first)) {
      here.push_back(&placement);
    }
  }
  // Which wording of a signpost shows depends on the way that the class came, and a play-through
  // comes one way: a signpost seen in one of its wordings has been seen.
  std::set<std::string> signposts_seen;
  for (const Placement* placement : here) {
    const auto signpost = signpost_of(*placement);
    if (signpost && shown_.contains(key_of(0, *placement))) signposts_seen.insert(*signpost);
  }
  std::vector<std::string> gaps;
  for (const Placement* placement : here) {
    const auto signpost = signpost_of(*placement);
    if (!signpost || !signposts_seen.contains(*signpost)) find_gaps(*placement, 0, "", gaps);
  }
  return gaps;
}

void Coverage::find_gaps(const Placement& placement, Key holder, const std::string& holder_path,
                         std::vector<std::string>& gaps) const {
  const Key key = key_of(holder, placement);
  const std::string path = dotted(holder_path, name_of(placement));
  if (!shown_.contains(key)) {
    const std::string substance = substance_of(placement);
    if (substance.empty()) return;
    gaps.push_back((holder_path.empty() ? "the slide" : holder_path) + " never shows " + substance);
  } else if (!started_.contains(key) && has_more_than_its_first_frame(*placement.symbol)) {
    gaps.push_back((path.empty() ? "a clip" : path) + " is never started");
  } else {
    for (const Placement& child : placement.symbol->placements) find_gaps(child, key, path, gaps);
  }
}

}  // namespace tolva::playthrough
