/*
 * Keeps a frame on the stage that holds the bar, the menu's button and a holder for one loader at
 * a time. Choosing a stem closes the menu, removes the old loader and adopts a new one, which then
 * loads the movie. The menu is a child of the frame and not of the slot. The private methods
 * change the clips directly, so the public ones and the constructor call them inside `perform`.
 */
#include "shell/launcher.hpp"

#include "player/header.hpp"
#include "scene/bar.hpp"
#include "scene/clips.hpp"
#include "scene/icons.hpp"
#include "scene/layout.hpp"
#include "scene/text.hpp"
#include "shell/kinds.hpp"
#include "shell/loader.hpp"
#include "shell/menu.hpp"
#include "shell/slots.hpp"

namespace tolva {
namespace {

/// The instance names of the menu's button and of the holder of the movie that is loaded.
constexpr auto menu_key = "menu_btn";
constexpr auto slot_holder = "slots";

/// The paper, a place for the slot, and the menu's button on top.
Symbol frame_symbol(Ruler& ruler, const Action& open_menu) {
  Symbol symbol{.class_name = "TolvaCL_3_U_1"};
  const scene::Spot spot{.holder = &symbol};
  const scene::Style style{&ruler};
  const auto paper = [](Painter& painter, const Look&, Rect box) {
    painter.fill(Path::rounded(box.inset(-2), 0), theme::paper);
  };
  scene::opaque(paper).place(spot, style, stage_box);
  scene::bar().place(spot, style, theme::header);
  spot.put(Symbol{}, slot_holder);
  const scene::Piece face = scene::row(
      {scene::icon(scene::Icon::menu, theme::white, 16), scene::label("Menu", {16}, theme::white)},
      8);
  scene::button(menu_key, scene::pill(face)).place(spot, style, theme::menu_place);
  symbol.on(1, act::on_click(menu_key, "menu", open_menu));
  return symbol;
}

}  // namespace

// The order of the members matters: the sources are made from the kinds, and the stage loads
// through the sources. The callbacks hold `this`, so a launcher has to stay where it was made.
Launcher::Launcher(const Folder& folder, Ruler& ruler, Speaker& speaker, Stage::Listener listener)
    : kinds_(course_kinds()),
      sources_{folder, ruler, kinds_},
      stage_(
          speaker, [this](const std::string& path) { return load_movie(path, sources_).timeline; },
          std::move(listener)) {
  stage_.perform([&] {
    const Symbol frame = frame_symbol(ruler, [this](Clip&) { show_menu(); });
    frame_ = &stage_.top().adopt({std::make_shared<const Symbol>(frame)});
    const std::string cover = all_slots().front().stem();
    choose(cover);
    // Without its cover, the course would open on an empty stage.
    if (!folder.find(movie_file("Content/" + cover))) show_menu();
  });
}

void Launcher::open(std::string_view stem) {
  stage_.perform([&] { choose(std::string(stem)); });
  // The new loader has to be in place before the stage is told to finish loading.
  stage_.finish_loading();
}

Clip* Launcher::movie() const {
  return slot_ == nullptr || slot_->children().empty() ? nullptr : slot_->children().back().get();
}

void Launcher::toggle_menu() {
  stage_.perform([&] { menu_ != nullptr ? hide_menu() : show_menu(); });
}

void Launcher::escape() {
  stage_.perform([&] {
    // Panels are tried just when the menu is closed and a movie is there. If one was closed, the
    // key has done its work and the menu stays shut.
    if (menu_ == nullptr && movie() != nullptr && close_panels(*movie())) return;
    menu_ != nullptr ? hide_menu() : show_menu();
  });
}

void Launcher::choose(const std::string& stem) {
  hide_menu();
  // The pointer is cleared before the clip is removed, so nothing can reach the old slot through
  // it.
  if (slot_ != nullptr) std::exchange(slot_, nullptr)->remove();
  const auto slot = std::ranges::find(all_slots(), stem, &Slot::stem);
  // A stem that is not among the slots is loaded all the same, with an empty class name.
  const std::string class_name(slot != all_slots().end() ? slot->class_name : "");
  slot_ =
      &frame_->child(slot_holder)
           .adopt({std::make_shared<const Symbol>(loader_symbol(class_name, "Content/" + stem))});
}

void Launcher::show_menu() {
  // The symbol is kept once built, so the menu goes on showing the lessons that were found the
  // first time.
  if (!menu_symbol_) {
    const MenuChoices choices{[this](const std::string& stem) { choose(stem); },
                              [this] { hide_menu(); }, [this] { has_quit_ = true; }};
    menu_symbol_ =
        std::make_shared<const Symbol>(menu_symbol(sources_.folder, sources_.ruler, choices));
  }
  menu_ = &frame_->adopt({menu_symbol_, "menu"});
  menu_->jump_and_stop(unit_);
}

void Launcher::hide_menu() {
  if (menu_ == nullptr) return;
  // The frame of the menu is the number of its unit. It is read before the clip goes, so that the
  // menu opens at the same unit next time.
  unit_ = menu_->frame();
  std::exchange(menu_, nullptr)->remove();
}

}  // namespace tolva
