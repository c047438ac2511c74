// A movie read from a text and played without a window, with a record of what was heard.
#pragma once

#include <gmock/gmock.h>

#include <algorithm>
#include <map>
#include <optional>

#include "shell/kinds.hpp"
#include "timeline/mute_speaker.hpp"
#include "timeline/stage.hpp"
#include "timeline/view.hpp"

namespace tolva::testing {

/// Every letter is half as wide as the type is large.
/// Every picture covers all of its box, but those given in `drawn_parts`, and has no plate, but
/// those given in `plates`.
class EvenRuler : public Ruler {
 public:
  double width(std::string_view words, Font font) override {
    return static_cast<double>(words.size()) * font.size / 2;
  }
  Rect drawn_part(std::string_view picture) override {
    const auto given = drawn_parts.find(picture);
    return given == drawn_parts.end() ? Rect{0, 0, 1, 1} : given->second;
  }

  std::optional<Rect> plate(std::string_view picture) override {
    const auto given = plates.find(picture);
    return given == plates.end() ? std::nullopt : std::optional(given->second);
  }

  std::map<std::string, Rect, std::less<>> drawn_parts;
  std::map<std::string, Rect, std::less<>> plates;
};

class MovieTest : public ::testing::Test {
 protected:
  using Heard = std::vector<std::string>;

  Movie read(std::string_view yaml) { return read_movie(yaml, "test", sources); }

  /// Shows a movie, which must have no problems, in place of the one before.
  Clip& show(std::string_view yaml) {
    const Movie read_in = read(yaml);
    for (const Problem& problem : read_in.problems) {
      ADD_FAILURE() << "line " << problem.line << ": " << problem.what();
    }
    stage.perform([&] {
      if (movie_ != nullptr) movie_->remove();
      heard_.clear();
      movie_ = &stage.top().adopt({read_in.timeline});
    });
    return *movie_;
  }

  /// The first clip on the stage that has this name or class, if any.
  Clip* find(std::string_view name) {
    for (Clip* each : family_of(stage.top())) {
      if (each->name() == name || each->symbol().class_name == name) return each;
    }
    return nullptr;
  }
  Clip& clip(std::string_view name) {
    if (Clip* found = find(name)) return *found;
    throw std::runtime_error("nothing on the stage is called " + std::string(name));
  }

  void tick(int times = 1) {
    while (times-- > 0) stage.tick();
  }
  void click(std::string_view name) { drag(name, name); }
  void drag(std::string_view name, std::string_view onto) { drag(name, clip(onto).box().centre()); }
  void drag(std::string_view name, Point to) {
    stage.press(clip(name).box().centre());
    stage.move(to);
    stage.release(to);
  }

  /// Since the last call: recordings started by code, "silence", "stop ..." and "failed: ...".
  Heard heard() { return std::exchange(heard_, {}); }
  /// Since the last call: the frame-bound sounds that began.
  Heard bound() { return std::exchange(bound_, {}); }

  EvenRuler& ruler() { return ruler_; }

  /// What a painter of this kind takes from the stage as it stands now.
  template <class Painter>
  Painter paint_with() {
    View view;
    view.update(stage);
    Painter painter;
    view.paint(painter);
    return painter;
  }

  /// The words of every text in view, one after another in the order they are painted.
  std::string words_in_view() {
    view_.update(stage);
    std::string all;
    for (const View::Sight& sight : view_.sights()) all += sight.clip->symbol().figure->text;
    return all;
  }

  /// Whether any part of the clip of this name is painted: on the stage, shown and not faded out.
  bool in_view(std::string_view name) {
    view_.update(stage);
    const std::vector<Clip*> parts = family_of(clip(name));
    return std::ranges::any_of(view_.sights(), [&](const View::Sight& sight) {
      return std::ranges::count(parts, sight.clip) > 0;
    });
  }

 private:
  void hear(const Event& event) {
    using enum Event::Kind;
    if (event.kind == sound) heard_.push_back(event.detail);
    if (event.kind == silence) heard_.emplace_back("silence");
    if (event.kind == stop) heard_.push_back("stop " + event.detail);
    if (event.kind == failed) heard_.push_back("failed: " + event.detail);
    if (event.kind == bound) bound_.push_back(event.detail);
  }

  Folder folder_{TOLVA_APP_DIR};
  EvenRuler ruler_;
  MuteSpeaker speaker_;
  Heard heard_;
  Heard bound_;
  Clip* movie_ = nullptr;
  View view_;

 protected:
  /// The course's kinds, to which a test may add one of its own.
  Kinds kinds = course_kinds();
  Sources sources{folder_, ruler_, kinds};
  Stage stage{speaker_,
              [this](const std::string& path) { return load_movie(path, sources).timeline; },
              [this](const Event& event) { hear(event); }};
};

}  // namespace tolva::testing
