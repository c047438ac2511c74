#include "toolkit/header_panel.hpp"

#include "scene/bar.hpp"
#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/layout.hpp"
#include "scene/motions.hpp"
#include "scene/text.hpp"

namespace tolva {

const std::array<PanelFamily, 3>& panel_families() {
  static const std::array<PanelFamily, 3> families{{
      {"fu", "Goals", "Goal", "goal", 0, {"learning_out3_17", "btn_5", "btn_6"}},
      {"sk", "Skills", "Skill", "skills", 1, {"skiopioup_14", "btn_2", "btn_4"}},
      {"mm_", "Teacher", "Tip", "teacher", 2, {"mm_06copy_20", "btn_1", "btn_3", true}},
  }};
  return families;
}

namespace {

using scene::Piece;

constexpr double first_note_x = 14;

/// Titled as its key reads: "Tip 2" opens on "Tip 2", and a lone teacher's note on "Teacher".
Piece open_panel(const std::string& title, const std::string& words, const PanelFamily& family) {
  constexpr double width = 304;
  const double x = first_note_x + (width + 12) * family.third;
  const Piece note =
      scene::card(scene::column({scene::label(title, {20, true}, theme::teal, scene::Align::left),
                                 scene::label(words, {20}, theme::ink, scene::Align::left)},
                                2),
                  {theme::white, theme::teal});
  return scene::roomless([=](const scene::Spot& spot, const scene::Style& style, Rect) {
    // Below the heading, which stays readable while the teacher reads the note.
    const Rect box{x, theme::heading.bottom() + 4, width, note.measure(style, width).height};
    // As a button, it keeps the pointer from whatever it covers.
    const Piece look = scene::floating(
        scene::moving(scene::button({}, scene::flush_left(note)), scene::motions::arrive()));
    Symbol holder;
    holder.on(1, [x](Clip& self) {
      self.memory<PanelNote>().x = x;
      fit_note(self);
    });
    scene::clip(holder, {}, look).place(spot, style, box);
  });
}

}  // namespace

const PanelFamily& family_of_panel(const std::string& name, const Node& list) {
  for (const PanelFamily& family : panel_families()) {
    if (name.starts_with(family.prefix)) return family;
  }
  list.fail("unknown panel " + name);
}

/// No heading stands under the bar on the start screen, so there a note sits higher; and it sits
/// over the section's picture, at the left, so that however long it is the title stays readable.
void fit_note(Clip& note) {
  const Clip* panel = note.holder();
  const Clip* section = panel != nullptr ? panel->holder() : nullptr;
  const SlideIndex* index = section != nullptr ? section->recall<SlideIndex>() : nullptr;
  const bool on_start_screen = index == nullptr || index->slide_jamping == 0;
  const auto* own = note.recall<PanelNote>();
  const double x = own != nullptr ? own->x : first_note_x;
  note.move_to(on_start_screen
                   ? Point{first_note_x - x, theme::header.bottom() - theme::heading.bottom()}
                   : Point{0, 0});
}

HeaderPanel header_panel(const PanelFamily& family, const std::string& face,
                         const std::string& note, double type) {
  return {family.panel.opener, family.panel.closer, scene::pill(face, type),
          scene::pill(face, type, true), scene::during(open_panel(face, note, family), {2})};
}

}  // namespace tolva
