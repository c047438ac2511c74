// What a clip is made from: its frames, what stands on them and what happens there.
// A symbol never changes once it is built; all that changes while a movie plays is in Clip.
#pragma once

#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "timeline/geometry.hpp"
#include "timeline/painter.hpp"

namespace tolva {

class Clip;
struct Symbol;

/// A run of frames, both ends included. By default, all of them.
struct Span {
  int first = 1;
  int last = std::numeric_limits<int>::max();

  constexpr bool contains(int frame) const { return frame >= first && frame <= last; }
  constexpr bool overlaps(Span other) const { return first <= other.last && other.first <= last; }
  friend constexpr Span operator&(Span a, Span b) {
    return {std::max(a.first, b.first), std::min(a.last, b.last)};
  }
  friend constexpr bool operator==(Span, Span) = default;
};

/// How a thing looks at one moment of a motion. Only the eye sees it: boxes and hit tests do not.
struct Pose {
  Point shift;
  double scale = 1;  ///< About the middle of the thing, as is `turn`.
  double turn = 0;   ///< In radians, clockwise.
  double opacity = 1;
  double progress = 1;  ///< For figures that draw themselves bit by bit.
};

struct Motion {
  enum class Clock {
    age,       ///< Ticks since the thing was placed: it moves although its holder has stopped.
    playhead,  ///< The holder's frames since the placement's first: it halts and restarts with it.
  };
  int length = 0;
  std::function<Pose(double)> pose;  ///< From 0 to 1; the last pose is kept.
  Clock clock = Clock::age;
  int delay = 0;
  /// It shows the thing coming into view. A picture that takes the place of the same picture as
  /// its holder plays on, as when a looping clip swaps two sizes of it, has come already.
  bool entrance = false;
};

/// What the pointer is doing to a control. One that nothing has wired yet is asleep.
enum class Mood { asleep, ready, pointed_at, pressed };

/// What a figure may depend on when it draws itself.
struct Look {
  const Clip& clip;
  Mood mood;        ///< That of the nearest control around the figure.
  double progress;  ///< That of the nearest motion around the figure.
};

using Drawing = std::function<void(Painter&, const Look&)>;

/// How far outlines, shadows and soft edges may reach beyond a figure's box, in units of the stage.
inline constexpr double hairline = 4;

/// Something to see. It keeps inside `box`, give or take a hairline.
struct Figure {
  Rect box;
  Drawing draw;
  std::string text;      ///< The words it shows, if it is a text.
  double type_size = 0;  ///< And their size.
  std::string picture;   ///< The picture it shows, if it is a picture.
  bool covers = false;   ///< Whether it hides all that lies under its box.
  Rect solid;            ///< A part of its box that it paints over wholly, if any.
};

/// A child that stands on some of a symbol's frames.
struct Placement {
  std::shared_ptr<const Symbol> symbol;
  std::string name;
  Span frames;
  Point position;
  int layer = 0;  ///< Higher layers lie on top; within a layer, later placements do.
  Motion motion;
};

/// A recording that is heard while the playhead moves over `frames`.
struct BoundSound {
  std::string path;
  Span frames;
  /// If this holds for the clip when its playhead comes to these frames, the sound is not heard
  /// on them, even if it stops holding.
  std::function<bool(const Clip&)> unless;
};

using Action = std::function<void(Clip&)>;

struct Symbol {
  enum class Role {
    clip,     ///< Has a playhead, and takes the pointer once it is wired.
    button,   ///< Always takes the pointer.
    graphic,  ///< Only seen.
  };

  std::string class_name;
  Role role = Role::clip;
  int length = 1;
  bool wraps = true;                ///< Or else it holds its last frame.
  bool floats = false;              ///< It is meant to lie over other things, as a hint does.
  bool unseen_until_wired = false;  ///< So that no dead control looks alive.
  std::optional<Figure> figure;     ///< Lies beneath the children.
  std::vector<Placement> placements;
  std::vector<BoundSound> sounds;
  std::map<std::string, int, std::less<>> labels;
  std::map<int, std::vector<Action>> actions;
  /// A recording that statements start, which the playhead keeps pace with instead of the frame
  /// clock: frame 1 until it is heard, frame n + 2 once it has been heard for n ticks, and the
  /// last frame once it is silenced or stopped. Things timed by its words then come and go as
  /// they are heard, whatever the clip that started it does.
  std::string paced_by;

  /// Adds a step to the action of `frame`. Like `label`, it lengthens the symbol to reach there.
  Symbol& on(int frame, Action step);
  Symbol& stop_on(int frame);
  Symbol& label(std::string name, int frame);
};

}  // namespace tolva
