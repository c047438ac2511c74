// One showing of a movie on a stage of its own. The engine knows no chance, so the touches and
// waits that led to any moment lead there again in a new sitting.
#pragma once

#include "playthrough/ear.hpp"
#include "timeline/stage.hpp"

namespace tolva::playthrough {

/// The way of the pointer from press to release. A click is a single point.
using Stroke = std::vector<Point>;

struct Step {
  Stroke stroke;
  int ticks_after = 0;
};
using Route = std::vector<Step>;

/// The lines of a recording, in the words of its captions; none if it has none.
using Captions = std::function<std::vector<std::string>(std::string_view path)>;

/// A line of a recording, with when it is spoken, in seconds from the recording's start.
struct Line {
  double begins = 0;
  double ends = 0;
  std::string words;
};
/// The lines of a recording, in the order in which they are spoken; none if it has none.
using Lines = std::function<std::vector<Line>(std::string_view path)>;

/// A movie, and all that it needs in order to play.
struct Subject {
  std::shared_ptr<const Symbol> timeline;
  Stage::MovieSource movies;
  Lengths lengths;
  Captions captions = [](std::string_view) { return std::vector<std::string>{}; };
  Lines lines = [](std::string_view) { return std::vector<Line>{}; };
};

class Sitting {
 public:
  struct Failure {
    int slide;
    std::string why;
  };
  /// A recording that was started on a slide.
  struct Heard {
    int slide;
    std::string path;
    bool is_unprompted;  ///< Nothing on the slide was touched before it began.
  };

  Sitting(const Subject& subject, const Route& route);

  void tick();
  void touch(const Stroke& stroke);

  Stage& stage() { return stage_; }
  Clip& movie() const { return *movie_; }
  Ear& ear() { return ear_; }
  const Route& route() const { return route_; }
  /// The number of the slide that is showing: 0 on a start screen, and in a movie without slides.
  int slide() const;
  std::vector<Failure> take_failures() { return std::exchange(failures_, {}); }
  std::vector<Heard> take_heard() { return std::exchange(heard_, {}); }

 private:
  Ear ear_;
  std::vector<Failure> failures_;
  Stage stage_;
  Clip* movie_ = nullptr;
  void listen();

  std::map<int, int> slide_from_frame_;
  Route route_{Step{}};
  std::vector<Heard> heard_;
  int slide_heard_ = 0;
  bool is_touched_ = false;  ///< Since that slide was entered.
};

/// The frames of each slide of a main timeline by its number, those before the first as slide 0.
std::map<int, Span> slides_of(const Symbol& timeline);

}  // namespace tolva::playthrough
