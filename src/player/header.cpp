#include "player/header.hpp"

#include <sstream>

#include "scene/bar.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/pictures.hpp"
#include "scene/text.hpp"
#include "toolkit/header_panel.hpp"

namespace tolva {
namespace {

using scene::Piece;

std::string whereabouts(const std::string& stem) {
  const auto place = place_in_course(stem);
  if (!place) return "English for class 3";
  return "Unit " + place->unit + " · Lessons " + place->lessons + " · " + place->section;
}

/// A panel's place in its family, which numbers its face when the family has others in the bar.
struct Member {
  const PanelFamily* family = nullptr;
  std::vector<std::string> rivals;  ///< The others of its family.
  std::size_t number = 0;           ///< Among its family, from 0.
  std::string face;
};

/// The panel `name` among all the bar's `names`, of which `list` is at fault if its family is
/// unknown.
Member member_of(const std::string& name, const std::vector<std::string>& names, const Node& list) {
  Member member{.family = &family_of_panel(name, list)};
  for (const std::string& other : names) {
    if (other == name) member.number = member.rivals.size();
    if (other != name && other.starts_with(member.family->prefix)) member.rivals.push_back(other);
  }
  // One of several is numbered: the Teacher's second note is "Tip 2", not a second teacher.
  member.face = member.rivals.empty()
                    ? std::string(member.family->title)
                    : std::string(member.family->one) + " " + std::to_string(member.number + 1);
  return member;
}

}  // namespace

std::optional<PlaceInCourse> place_in_course(const std::string& stem) {
  std::vector<std::string> words;
  std::istringstream parts(stem);
  for (std::string word; std::getline(parts, word, '_');) words.push_back(word);
  if (words.size() != 7) return std::nullopt;
  return PlaceInCourse{words[1], words[3] + "–" + words[4], words[6]};
}

void place_header(const scene::Spot& spot, const Node& section, const Context& context) {
  // It ends clear of the first tab and of the ring that glows round it when it leads on.
  constexpr Rect room{108, 18, 204, 22};
  const scene::Style style{&context.ruler()};
  const std::string title = section["title"].text();
  const double size = scene::size_to_fit(title, {16, true}, room.width, context.ruler());
  if (size < 13) context.complain(section["title"], "the title is too long for the header");

  scene::bar().place(spot, style, theme::header);
  scene::label(whereabouts(context.stem()), {11}, theme::pale_teal, scene::Align::left)
      .place(spot, style, {room.x, 4, room.width, 14});
  scene::label(title, {size, true}, theme::white, scene::Align::left).place(spot, style, room);
}

void place_panels(const scene::Spot& spot, const Node& section, const Context& context) {
  const Node list = section["panels"];
  std::vector<std::string> names;
  for (const Node& entry : list.items()) names.push_back(name_in(entry));
  if (!list) names = {"fu", "sk", "mm_6"};
  // Five panels leave room beside the tabs for the signpost.
  const double width = std::min(82.0, panels_room / static_cast<double>(names.size()));
  Rect box{panels_right - width * static_cast<double>(names.size()), 0, width,
           theme::header.height};

  const std::vector<Node> entries = list.items();
  const auto own_kind = [&entries](std::size_t i) {
    return i < entries.size() && entries[i].is_map();
  };
  std::vector<Member> members(names.size());
  // One bar sets all its faces in one size of type: the larger one, unless a family has rivals
  // or a panel is a kind of its own, which is set smaller. Where five panels leave each a narrow
  // key, all shrink alike, so that each face stays on one line.
  double type = panel_type;
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (own_kind(i)) {
      type = std::min(type, family_panel_type);
      continue;
    }
    const Member& member = members[i] = member_of(names[i], names, list);
    if (member.rivals.empty()) continue;
    type = std::min(type, family_panel_type);
  }
  for (std::size_t i = 0; i < names.size(); ++i) {
    if (own_kind(i)) continue;
    type = std::min(type, scene::size_to_fit(members[i].face, {type}, width - 12, context.ruler()));
  }

  for (std::size_t i = 0; i < names.size(); ++i, box.x += width) {
    // One that says more than its name is a kind of its own, which takes its look from here too.
    if (own_kind(i)) {
      context.thing(entries[i]).place(spot, {&context.ruler()}, box);
      continue;
    }
    const std::string& name = names[i];
    const Member& member = members[i];
    const PanelFamily& family = *member.family;
    TogglePanel panel = family.panel;
    panel.rivals.insert(panel.rivals.end(), member.rivals.begin(), member.rivals.end());
    const std::vector<std::string> notes = section[family.key].texts();
    if (member.number >= notes.size()) {
      section[family.key].fail("expected a text for panel " + name);
    }
    const HeaderPanel look = header_panel(family, member.face, notes[member.number], type);
    toggle_panel(panel, name, look.closed, look.open, look.note)
        .place(spot, {&context.ruler()}, box);
  }
}

bool close_panels(Clip& section) {
  // A panel stands open while it shows its note, whatever kind of panel it is.
  const auto is_note = [](const auto& clip) {
    return clip->template recall<PanelNote>() != nullptr;
  };
  bool closed = false;
  for (const auto& child : section.children()) {
    if (std::ranges::any_of(child->children(), is_note)) {
      child->jump_and_play(1);
      closed = true;
    }
  }
  return closed;
}

void fit_panels(Clip& section) {
  for (const auto& panel : section.children()) {
    for (const auto& child : panel->children()) {
      if (child->recall<PanelNote>() != nullptr) fit_note(*child);
    }
  }
}

void place_start_screen(const scene::Spot& spot, const Node& section, const Context& context) {
  const scene::Style style{.ruler = &context.ruler(), .picture = 240};
  const Node picture = section["picture"];
  const Piece emblem = scene::picture(context.picture(picture));
  scene::card(scene::popping(emblem), scene::cream_finish).place(spot, style, {60, 110, 340, 340});

  const std::vector<std::string> goals = section["goal"].texts();
  const Piece words = scene::flush_left(scene::column(
      {scene::label(whereabouts(context.stem()), {24}, theme::teal, scene::Align::left),
       scene::label(section["title"].text(), {42, true}, theme::ink, scene::Align::left),
       scene::label(goals.empty() ? "" : goals.front(), {24}, theme::ink, scene::Align::left)},
      6));
  constexpr Rect room{440, 100, 480, 270};
  if (words.measure(style, room.width).height > room.height) {
    context.complain(section["goal"], "the goal is too long for the start screen");
  }
  words.place(spot, style, room);
}

Piece start_button() {
  const Piece face =
      scene::row({scene::icon(scene::Icon::play), scene::label("Start", {34, true})});
  return scene::pinned(scene::button(start_key, scene::key(face)), {440, 378, 220, 72});
}

}  // namespace tolva
