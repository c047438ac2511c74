/*
 * Runs one object of the display tree: its playhead, the children that its current frame calls
 * for, and its actions and handlers. When the playhead moves, the frame number is set first,
 * place_children then removes and creates children to match, and run_frame carries out the frame's
 * actions, which therefore find the new children in place. Those children run their own first
 * frame afterwards, unless an action reached them through child() earlier. Clips share the stage's
 * tick count, its id counter and its list of departed clips.
 */
#include "timeline/clip.hpp"

#include "timeline/stage.hpp"

namespace tolva {
namespace {

constexpr int top_layer = std::numeric_limits<int>::max();

std::string describe(const Clip& clip) {
  if (!clip.name().empty()) return clip.name();
  return clip.symbol().class_name.empty() ? "a clip" : clip.symbol().class_name;
}

/// The picture that a clip shows, if it is one.
const std::string* picture_of(const Clip& clip) {
  const auto& figure = clip.symbol().figure;
  return figure && !figure->picture.empty() ? &figure->picture : nullptr;
}

}  // namespace

Clip::Clip(Stage& stage, Clip* holder, const Placement& placement, int depth)
    : stage_(stage),
      holder_(holder),
      placement_(placement),
      id_(++stage.last_id_),
      depth_(placement.layer, depth),
      position_(placement.position),
      placed_at_(stage.now_),
      moved_at_(stage.now_) {
  // This creates the children but runs no actions. Those wait for run_first_frame, when the clip
  // is already in its holder's list.
  place_children();
}

Clip& Clip::parent() const {
  if (holder_ == nullptr || is_movie()) throw Fault(describe(*this) + " has no parent timeline");
  return *holder_;
}

Clip& Clip::root() {
  return is_movie() ? *this : parent().root();
}

Clip* Clip::find(std::string_view name) const {
  for (const auto& child : children_) {
    if (child->name() == name) return child.get();
  }
  return nullptr;
}

Clip& Clip::child(std::string_view name) {
  Clip* found = find(name);
  if (found == nullptr) throw Fault(describe(*this) + " has no child " + std::string(name));
  // Otherwise a new child's own "stop" would come later, and undo what it is about to be told.
  found->run_first_frame();
  return *found;
}

Clip& Clip::adopt(Placement movie) {
  movie.layer = top_layer;
  // The clip keeps a reference to its placement, so the placement lives on the heap, where its
  // address survives the move into adopted_.
  auto placement = std::make_unique<const Placement>(std::move(movie));
  Clip& clip = *children_.emplace_back(std::make_unique<Clip>(stage_, this, *placement, 0));
  clip.adopted_ = std::move(placement);
  clip.bring_to_front();
  clip.run_first_frame();
  return clip;
}

void Clip::remove() {
  if (holder_ == nullptr) return;
  auto& siblings = holder_->children_;
  const auto self = std::ranges::find(siblings, this, &std::unique_ptr<Clip>::get);
  // Its own action may be running, so the stage keeps it until that has ended.
  stage_.departed_.push_back(std::move(*self));
  siblings.erase(self);
  holder_ = nullptr;
  // With on_stage_ cleared all the way down, later jumps, ticks and first frames of these clips do
  // nothing.
  leave_stage();
}

void Clip::leave_stage() {
  on_stage_ = false;
  for (const auto& child : children_) child->leave_stage();
}

void Clip::play() {
  // Marks a resumed clip as already moved in this tick, so that it leaves its frame at the next
  // one at the earliest.
  if (!playing_) moved_at_ = stage_.now_;
  playing_ = true;
}

int Clip::frame_of(const Destination& destination) const {
  if (const int* frame = std::get_if<int>(&destination)) {
    if (*frame >= 1 && *frame <= symbol().length) return *frame;
    throw Fault(describe(*this) + " has no frame " + std::to_string(*frame));
  }
  const auto& label = std::get<std::string>(destination);
  const auto found = symbol().labels.find(label);
  if (found == symbol().labels.end()) throw Fault(describe(*this) + " has no label " + label);
  return found->second;
}

void Clip::jump_and_play(const Destination& destination) {
  jump(frame_of(destination), true);
}

void Clip::jump_and_stop(const Destination& destination) {
  jump(frame_of(destination), false);
}

void Clip::next_frame() {
  stop();
  if (frame_ < symbol().length) jump(frame_ + 1, false);
}

void Clip::jump(int frame, bool play_on, bool by_playing) {
  if (!on_stage_) return;
  playing_ = play_on;
  has_jumped_ = true;
  frame_ = frame;
  place_children(by_playing);
  run_frame();
}

void Clip::advance() {
  if (!on_stage_ || !playing() || moved_at_ == stage_.now_) return;
  if (!symbol().paced_by.empty()) return;  // The stage moves it with its recording.
  if (frame_ < symbol().length) {
    ++frame_;
    place_children(true);
    run_frame();
  } else if (symbol().wraps) {
    jump(1, true, /*by_playing=*/true);
  } else {
    stop();
  }
}

void Clip::place_children(bool by_playing) {
  const auto& placements = symbol().placements;
  if (placements.empty()) return;
  std::vector<bool> present(placements.size());
  // The pictures that leave as the clip plays on, and since when each has been in view.
  std::vector<std::pair<std::string_view, std::int64_t>> leaving;
  // Goes backwards because remove() erases the child from children_, which shifts only the entries
  // already visited.
  for (std::size_t i = children_.size(); i-- > 0;) {
    Clip& child = *children_[i];
    if (child.is_movie()) continue;
    if (child.placement_.frames.contains(frame_)) {
      // The child's placement is an element of the symbol's own vector, so the difference of
      // addresses is its index. An adopted movie's placement lies elsewhere, which is why movies
      // are skipped above.
      present[&child.placement_ - placements.data()] = true;
    } else {
      if (by_playing && picture_of(child))
        leaving.emplace_back(*picture_of(child), child.placed_at_);
      child.remove();
    }
  }
  const std::size_t kept = children_.size();
  for (std::size_t i = 0; i < placements.size(); ++i) {
    if (present[i] || !placements[i].frames.contains(frame_)) continue;
    Clip& child = *children_.emplace_back(
        std::make_unique<Clip>(stage_, this, placements[i], static_cast<int>(i)));
    // It takes over the entrance of the same picture, so that it does not come in again.
    const auto same = std::ranges::find_if(leaving, [&](const auto& left) {
      return placements[i].motion.entrance && picture_of(child) && left.first == *picture_of(child);
    });
    if (same != leaving.end()) {
      child.placed_at_ = same->second;
      // Each departed picture hands its age to one newcomer at most, so two copies of a picture
      // need two that left.
      leaving.erase(same);
    }
  }
  if (children_.size() > kept) sort_children();
}

void Clip::run_frame() {
  has_run_ = has_moved_ = true;
  moved_at_ = stage_.now_;
  if (const auto action = symbol().actions.find(frame_); action != symbol().actions.end()) {
    stage_.attempt([&] {
      for (const Action& step : action->second) step(*this);
    });
  }
  // The newcomers are listed first, since their actions may add, remove or reorder children while
  // the loop runs. A removed one is still held by the stage, and run_first_frame passes over it.
  std::vector<Clip*> newcomers;
  for (const auto& child : children_) {
    if (!child->has_run_) newcomers.push_back(child.get());
  }
  for (Clip* child : newcomers) child->run_first_frame();
}

void Clip::run_first_frame() {
  if (on_stage_ && !has_run_) run_frame();
}

void Clip::sort_children() {
  std::ranges::sort(children_, {}, [](const auto& child) { return child->depth_; });
}

void Clip::bring_to_front() {
  if (holder_ == nullptr) return;
  int order = 0;
  // Siblings with orders 0, 2 and 5 put this clip at 6 in the top layer, above adopted movies too,
  // until another is brought forward.
  for (const auto& sibling : holder_->children_) order = std::max(order, sibling->depth_.second);
  depth_ = {top_layer, order + 1};
  holder_->sort_children();
}

Rect Clip::box_in_holder() const {
  Rect box = symbol().figure ? symbol().figure->box : Rect{};
  for (const auto& child : children_) box = box | child->box_in_holder();
  return box.moved(position_);
}

Rect Clip::box() const {
  Rect box = box_in_holder();
  for (const Clip* above = holder_; above != nullptr; above = above->holder_) {
    box = box.moved(above->position_);
  }
  return box;
}

Pose Clip::pose() const {
  const Motion& motion = placement_.motion;
  if (!motion.pose) return {};
  const bool by_playhead = motion.clock == Motion::Clock::playhead && holder_ != nullptr;
  const std::int64_t time =
      by_playhead ? holder_->frame_ - placement_.frames.first : stage_.now_ - placed_at_;
  // With a delay of 2 and a length of 4, time 3 gives a share of 0.25. Times before 2 are clamped
  // to 0 and those after 6 to 1. The max keeps a length of 0 from dividing by zero.
  const double share = static_cast<double>(time - motion.delay) / std::max(motion.length, 1);
  return motion.pose(std::clamp(share, 0.0, 1.0));
}

bool Clip::is_in_motion() const {
  const Motion& motion = placement_.motion;
  if (!motion.pose) return false;
  const bool by_playhead = motion.clock == Motion::Clock::playhead && holder_ != nullptr;
  if (by_playhead && !holder_->playing()) return false;
  const std::int64_t time =
      by_playhead ? holder_->frame_ - placement_.frames.first : stage_.now_ - placed_at_;
  return time - motion.delay < std::max(motion.length, 1);
}

bool Clip::is_at_rest() const {
  const Motion& motion = placement_.motion;
  // Only motion by age counts here, because motion by playhead stands still unless the holder's
  // frame changes.
  const bool is_moving = motion.pose && motion.clock == Motion::Clock::age &&
                         stage_.now_ - placed_at_ < motion.delay + std::max(motion.length, 1);
  return !playing() && !is_moving && std::ranges::all_of(children_, &Clip::is_at_rest);
}

void Clip::wire(Clip& target, Gesture gesture, std::string_view name, Handler handler) {
  const auto same = [&](const Wire& old) { return old.gesture == gesture && old.name == name; };
  if (std::ranges::any_of(target.wires_, same)) return;
  target.wires_.push_back({gesture, std::string(name), this, std::move(handler)});
}

void Clip::on_click(std::string_view button, std::string_view name, Action action) {
  // The action gets the clip that did the wiring, not the button that was clicked.
  wire(child(button), Gesture::click, name,
       [action = std::move(action)](Clip& self, Clip&) { action(self); });
}

bool Clip::takes_pointer() const {
  // Relies on the order of Gesture: the values before stage_press concern the object itself, so a
  // clip with only stage-wide wires does not catch the pointer.
  const auto on_object = [](const Wire& wire) { return wire.gesture < Gesture::stage_press; };
  return symbol().role == Symbol::Role::button || std::ranges::any_of(wires_, on_object);
}

}  // namespace tolva
