// The running course: the frame clock, the pointer, and the sounds that clips have started.
#pragma once

#include <utility>

#include "timeline/clip.hpp"

namespace tolva {

/// Something that happened which cannot be seen in the tree of clips.
struct Event {
  enum class Kind { sound, bound, stop, silence, full_screen, failed };
  Kind kind;
  std::string detail;  ///< The recording's path, or why something failed.
};

/// A sound started by code. It belongs to the course, and outlives the clip that started it.
struct StartedSound {
  std::string path;
  std::optional<Channel> channel;
};

class Stage {
 public:
  /// Reads the movie at a path such as "Content/cover", or throws.
  using MovieSource = std::function<std::shared_ptr<const Symbol>(const std::string& path)>;
  using Listener = std::function<void(const Event&)>;

  Stage(Speaker& speaker, MovieSource movies, Listener listener = {});
  Stage(const Stage&) = delete;
  Stage& operator=(const Stage&) = delete;
  ~Stage();

  /// The empty clip that holds everything else.
  Clip& top() const { return *top_; }

  // What the host calls.
  void tick();
  void move(Point to);
  void press(Point at);
  void release(Point at);
  /// Runs `action` as a handler is run. All changes to clips from outside go through here.
  void perform(const std::function<void()>& action);
  /// Shows the movies that were asked for; otherwise the next tick begins with that.
  void finish_loading();
  /// Whether ticks can be left out until the pointer next does something.
  bool is_at_rest() const { return loads_.empty() && top_->is_at_rest(); }

  // The pointer.
  Point pointer() const { return pointer_; }
  Clip* target_at(Point point) const;
  Mood mood_of(const Clip& control) const;
  bool shows_hand() const;

  // What statements ask for.
  StartedSound play_sound(const std::string& path);
  void stop_sound(const StartedSound& sound);
  void silence();
  void request_full_screen();
  void load(Clip& loader, std::string path);
  /// Makes `clip` follow the pointer, keeping its distance from it, until the next release.
  void start_drag(Clip& clip);
  void stop_drag() { dragged_ = nullptr; }
  /// Asks for a part of the stage to be painted again although no clip has changed.
  void invalidate(Rect box) { invalid_ = invalid_ | box; }
  Rect take_invalid() { return std::exchange(invalid_, {}); }

 private:
  friend class Clip;

  struct Load {
    Clip* loader;
    std::string path;
  };
  /// A recording that code started and that nothing has cut short, with the tick it began on.
  struct Heard {
    std::string path;
    std::int64_t since;
  };
  struct Sounding {
    const Clip* clip;
    const BoundSound* sound;
    std::optional<Channel> channel;
  };

  void attempt(const std::function<void()>& action);
  void report(Event::Kind kind, std::string detail = {}) const;
  void show_movie(const Load& load);
  void point_at(Point to);
  void send(Clip* target, Gesture gesture);
  void broadcast(Gesture gesture);
  void settle();
  void follow_playheads();
  void pace(Clip& clip);
  void sound_bound(const Clip& clip, const BoundSound& sound);

  Speaker& speaker_;
  MovieSource movies_;
  Listener listener_;
  std::int64_t now_ = 0;
  std::uint64_t last_id_ = 0;
  int nesting_ = 0;
  std::vector<Load> loads_;
  std::vector<Sounding> sounding_;
  std::vector<Heard> heard_;
  Rect invalid_;

  Point pointer_{-1, -1};
  Clip* pointed_at_ = nullptr;
  Clip* pressed_ = nullptr;
  Clip* dragged_ = nullptr;
  Point grip_;

  const Placement top_placement_{std::make_shared<Symbol>()};
  std::unique_ptr<Clip> top_;
  std::vector<std::unique_ptr<Clip>> departed_;
};

/// `clip` and all that it holds, holders before their children.
std::vector<Clip*> family_of(Clip& clip);

}  // namespace tolva
