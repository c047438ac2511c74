// One object on the stage: a placed symbol with its playhead, children and handlers.
#pragma once

#include <any>
#include <cstdint>
#include <stdexcept>
#include <string_view>
#include <variant>

#include "timeline/speaker.hpp"
#include "timeline/symbol.hpp"

namespace tolva {

class Stage;

/// A statement that cannot be carried out. It ends the one handler or frame action that it is in.
struct Fault : std::runtime_error {
  using std::runtime_error::runtime_error;
};

/// A frame, by its number or its label.
using Destination = std::variant<int, std::string>;

enum class Gesture {
  click,
  roll_over,
  roll_out,
  press,
  release,
  // These three reach their clip wherever on the stage they happen.
  stage_press,
  stage_move,
  stage_release,
};

/// Runs on the clip that wired it; `target` is the object that was touched.
using Handler = std::function<void(Clip& self, Clip& target)>;

class Clip {
 public:
  struct Wire {
    Gesture gesture;
    std::string name;
    Clip* owner;
    Handler handler;
  };

  Clip(Stage& stage, Clip* holder, const Placement& placement, int depth);
  Clip(const Clip&) = delete;
  Clip& operator=(const Clip&) = delete;

  std::uint64_t id() const { return id_; }
  const std::string& name() const { return placement_.name; }
  const Symbol& symbol() const { return *placement_.symbol; }
  const Placement& placement() const { return placement_; }
  Stage& stage() const { return stage_; }
  bool on_stage() const { return on_stage_; }

  // Relatives, as statements name them. These throw a Fault if there is none, and never lead out
  // of the clip's own movie.
  Clip& parent() const;
  Clip& root();
  Clip& child(std::string_view name);

  // The plain tree, bottom child first.
  Clip* holder() const { return holder_; }
  Clip* find(std::string_view name) const;
  const std::vector<std::unique_ptr<Clip>>& children() const { return children_; }
  /// Whether this is the main timeline of a movie.
  bool is_movie() const { return adopted_ != nullptr; }
  /// Shows a movie of its own above the placed children, on every frame, and runs its frame 1.
  Clip& adopt(Placement movie);
  /// Takes the clip off the stage.
  void remove();

  // The playhead.
  int frame() const { return frame_; }
  bool playing() const { return playing_ && symbol().length > 1; }
  void play();
  void stop() { playing_ = false; }
  void jump_and_play(const Destination& destination);
  void jump_and_stop(const Destination& destination);
  void next_frame();

  // Where it is, and whether it is seen.
  bool visible() const { return visible_; }
  void set_visible(bool visible) { visible_ = visible; }
  void show() { visible_ = true; }
  void hide() { visible_ = false; }
  Point position() const { return position_; }
  void move_to(Point position) { position_ = position; }
  void bring_to_front();
  /// The box around all that it holds, on the stage.
  Rect box() const;
  Pose pose() const;
  /// Whether ticks would change nothing in it, nor in anything that it holds.
  bool is_at_rest() const;
  /// Whether its own motion goes on at the next tick.
  bool is_in_motion() const;

  // Handlers. One of the same name on the same object and gesture is wired only once.
  void wire(Clip& target, Gesture gesture, std::string_view name, Handler handler);
  void on_click(std::string_view button, std::string_view name, Action action);
  const std::vector<Wire>& wires() const { return wires_; }
  /// Whether the pointer can land on the clip itself.
  bool takes_pointer() const;
  bool hand_cursor() const { return hand_cursor_; }
  void use_hand_cursor() { hand_cursor_ = true; }

  /// What a kind remembers for the life of this clip: one value of each type, made on first use.
  template <class T>
  T& memory() {
    for (const auto& kept : memories_) {
      if (T* value = std::any_cast<T>(kept.get())) return *value;
    }
    return memories_.emplace_back(std::make_unique<std::any>())->emplace<T>();
  }
  /// That value, if it has been made.
  template <class T>
  const T* recall() const {
    for (const auto& kept : memories_) {
      if (const T* value = std::any_cast<T>(kept.get())) return value;
    }
    return nullptr;
  }

 private:
  friend class Stage;

  int frame_of(const Destination& destination) const;
  /// `by_playing`: the clip comes to `frame` as it plays (wrapping to its first frame), not by a
  /// jump, so a picture that stays from one frame to the next does not come in again.
  void jump(int frame, bool play_on, bool by_playing = false);
  void advance();
  void place_children(bool by_playing = false);
  void run_frame();
  void run_first_frame();
  void leave_stage();
  void sort_children();
  Rect box_in_holder() const;

  Stage& stage_;
  Clip* holder_;
  const Placement& placement_;
  std::unique_ptr<const Placement> adopted_;  // Keeps a movie's symbols alive.
  std::uint64_t id_;
  std::pair<int, int> depth_;  // The layer, then the order within it.
  Point position_;
  int frame_ = 1;
  std::int64_t placed_at_;  // In ticks of the stage.
  std::int64_t moved_at_;
  bool playing_ = true;
  bool visible_ = true;
  bool hand_cursor_ = false;
  bool on_stage_ = true;
  bool has_run_ = false;
  bool has_moved_ = true;  // Since the stage last looked after its frame-bound sounds.
  bool has_jumped_ = false;
  bool has_been_heard_ = false;  // The recording that paces it.
  std::vector<Wire> wires_;
  std::vector<std::unique_ptr<std::any>> memories_;
  std::vector<std::unique_ptr<Clip>> children_;
};

}  // namespace tolva
