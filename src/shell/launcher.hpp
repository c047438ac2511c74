// The whole course: one slot's movie at a time, with the menu a touch away.
#pragma once

#include "movie/movie.hpp"
#include "timeline/stage.hpp"

namespace tolva {

class Launcher {
 public:
  /// Opens on the cover.
  Launcher(const Folder& folder, Ruler& ruler, Speaker& speaker, Stage::Listener listener = {});

  Stage& stage() { return stage_; }
  /// Shows a movie of the content folder in a fresh slot, and closes the menu.
  void open(std::string_view stem);
  /// The main timeline of the slot's movie, unless it has not loaded.
  Clip* movie() const;
  void toggle_menu();
  /// What the Esc key does: it closes an open header panel first, and then opens or closes the
  /// menu.
  void escape();
  bool has_quit() const { return has_quit_; }

 private:
  void choose(const std::string& stem);
  void show_menu();
  void hide_menu();

  Kinds kinds_;
  Sources sources_;
  Stage stage_;
  std::shared_ptr<const Symbol> menu_symbol_;  // Built when it is first wanted.
  Clip* frame_ = nullptr;
  Clip* slot_ = nullptr;
  Clip* menu_ = nullptr;
  int unit_ = 1;
  bool has_quit_ = false;
};

}  // namespace tolva
