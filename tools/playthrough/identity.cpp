/*
 * Gives placements and clips keys, sorts out the furniture around a slide, and words the names
 * that findings use. The versions for clips climb through the holders until they meet a main
 * timeline, and build their answer from there down. Keys and paths both start from nothing at that
 * point, so neither depends on how the main movie is itself held.
 */
#include "playthrough/identity.hpp"

#include <array>

#include "player/header.hpp"
#include "player/navigation.hpp"
#include "player/tabs.hpp"
#include "toolkit/header_panel.hpp"

namespace tolva::playthrough {
namespace {

constexpr std::array<std::string_view, 4> navigation{start_key, next_key, previous_key, replay_key};
constexpr std::array<std::string_view, 2> tabs{first_tab_key, second_tab_key};

// The root and a clip placed directly in it both count as main, which ends the climbs below.
bool is_main(const Clip& clip) {
  return clip.holder() == nullptr || clip.holder()->holder() == nullptr;
}

}  // namespace

Key key_of(Key holder, const Placement& placement) {
  // The address serves as the identity, so a key means nothing in another run of the program.
  return mix(holder, reinterpret_cast<std::uintptr_t>(&placement));
}

Key key_of(const Clip& clip) {
  if (is_main(clip)) return 0;
  // A loaded movie is given a new placement each time.
  const Key holder = key_of(*clip.holder());
  return clip.is_movie() ? mix(holder, 1) : key_of(holder, clip.placement());
}

Furniture furniture_of(const Symbol& timeline, const Placement& placement) {
  if (std::ranges::count(navigation, placement.name) > 0) return Furniture::navigation;
  // The tabs stand beside the arrows of a section. A small movie of another kind, such as a game,
  // may give its own keys those names.
  const auto is_arrow = [](const Placement& other) { return other.name == next_key; };
  if (std::ranges::count(tabs, placement.name) > 0 &&
      std::ranges::any_of(timeline.placements, is_arrow)) {
    return Furniture::navigation;
  }
  const auto begins_name = [&](const PanelFamily& family) {
    return placement.name.starts_with(family.prefix);
  };
  const bool is_panel =
      placement.frames.first == 1 && std::ranges::any_of(panel_families(), begins_name);
  return is_panel ? Furniture::panel : Furniture::none;
}

Furniture furniture_of(const Clip& clip) {
  if (is_main(clip)) return Furniture::none;
  const Clip& holder = *clip.holder();
  // Only the ancestor that stands directly on the main timeline is looked up, so a deep part of a
  // panel gets the panel's answer.
  return is_main(holder) ? furniture_of(holder.symbol(), clip.placement()) : furniture_of(holder);
}

const std::string& name_of(const Placement& placement) {
  return placement.name.empty() ? placement.symbol->class_name : placement.name;
}

std::string dotted(const std::string& path, const std::string& name) {
  // With either part missing there is no dot: "board" and an empty name give "board".
  return path.empty() || name.empty() ? path + name : path + "." + name;
}

std::string path_of(const Clip& clip) {
  return is_main(clip) ? "" : dotted(path_of(*clip.holder()), name_of(clip.placement()));
}

std::string quoted(std::string text) {
  std::ranges::replace(text, '\n', ' ');
  return '"' + text + '"';
}

std::string describe(const Figure& figure) {
  if (figure.text.empty()) return figure.picture.empty() ? "" : "picture " + figure.picture;
  return quoted(figure.text);
}

}  // namespace tolva::playthrough
