#include "timeline/stage.hpp"

namespace tolva {
namespace {

constexpr int deepest_jump = 48;
constexpr int deepest_movie = 4;

/// Jumps that lead round in a circle. Unlike a Fault, it ends every action on the way.
struct EndlessJumps {};

void gather(Clip& clip, std::vector<Clip*>& family) {
  family.push_back(&clip);
  for (const auto& child : clip.children()) gather(*child, family);
}

bool shows_something_at(const Clip& clip, Point in_holder) {
  if (!clip.visible()) return false;
  const Point point = in_holder - clip.position();
  const auto& figure = clip.symbol().figure;
  return (figure && figure->box.contains(point)) ||
         std::ranges::any_of(clip.children(),
                             [&](const auto& child) { return shows_something_at(*child, point); });
}

bool covers(const Clip& clip) {
  const auto& figure = clip.symbol().figure;
  return figure && figure->covers;
}

/// Whether a point lies on the card that a control stands on: its own figure, or else the first
/// thing that it holds, where that hides what lies under it. A picture's box on a card may reach
/// well beyond what it draws, and beyond the card, over a key above or the empty stage below; a
/// control that has a card takes the pointer on it alone. One with none is as large as all it
/// shows.
bool on_its_card(const Clip& control, Point in_holder) {
  const Point point = in_holder - control.position();
  if (control.symbol().figure)
    return !covers(control) || control.symbol().figure->box.contains(point);
  if (control.children().empty()) return true;
  const Clip& first = *control.children().front();
  if (!covers(first) || !first.visible()) return true;
  return first.symbol().figure->box.contains(point - first.position());
}

/// The topmost, innermost control under a point. Mere pictures let the pointer through.
Clip* control_at(Clip& clip, Point in_holder) {
  if (!clip.visible()) return nullptr;
  for (auto child = clip.children().rbegin(); child != clip.children().rend(); ++child) {
    if (Clip* found = control_at(**child, in_holder - clip.position())) return found;
  }
  return clip.takes_pointer() && shows_something_at(clip, in_holder) && on_its_card(clip, in_holder)
             ? &clip
             : nullptr;
}

}  // namespace

std::vector<Clip*> family_of(Clip& clip) {
  std::vector<Clip*> family;
  gather(clip, family);
  return family;
}

Stage::Stage(Speaker& speaker, MovieSource movies, Listener listener)
    : speaker_(speaker),
      movies_(std::move(movies)),
      listener_(std::move(listener)),
      top_(std::make_unique<Clip>(*this, nullptr, top_placement_, 0)) {}

Stage::~Stage() = default;

void Stage::report(Event::Kind kind, std::string detail) const {
  if (listener_) listener_({kind, std::move(detail)});
}

void Stage::attempt(const std::function<void()>& action) {
  if (nesting_ == deepest_jump) throw EndlessJumps{};
  const int outer_nesting = nesting_++;
  try {
    action();
  } catch (const Fault& fault) {
    report(Event::Kind::failed, fault.what());
  } catch (const std::exception& error) {
    // A mistake of ours, which must not end the lesson either.
    report(Event::Kind::failed, std::string("unforeseen: ") + error.what());
  } catch (const EndlessJumps&) {
    if (outer_nesting > 0) throw;
    report(Event::Kind::failed, "jumps lead round in a circle");
  }
  nesting_ = outer_nesting;
}

void Stage::perform(const std::function<void()>& action) {
  attempt(action);
  if (nesting_ == 0) settle();
}

void Stage::tick() {
  finish_loading();
  ++now_;
  for (Clip* clip : family_of(*top_)) clip->advance();
  settle();
}

/// Lets go of the clips that have left the stage, now that none of their code is running.
void Stage::settle() {
  for (Clip* clip : family_of(*top_)) {
    if (clip->on_stage() && !clip->symbol().paced_by.empty()) pace(*clip);
  }
  follow_playheads();
  for (Clip** held : {&pointed_at_, &pressed_, &dragged_}) {
    if (*held != nullptr && !(*held)->on_stage()) *held = nullptr;
  }
  std::erase_if(loads_, [](const Load& load) { return !load.loader->on_stage(); });
  if (departed_.empty()) return;
  for (Clip* clip : family_of(*top_)) {
    std::erase_if(clip->wires_, [](const Clip::Wire& wire) { return !wire.owner->on_stage(); });
  }
  departed_.clear();
}

// Loading.

void Stage::load(Clip& loader, std::string path) {
  loads_.push_back({&loader, std::move(path)});
}

void Stage::finish_loading() {
  if (loads_.empty()) return;
  for (const Load& load : std::exchange(loads_, {})) attempt([&] { show_movie(load); });
  settle();
}

void Stage::show_movie(const Load& load) {
  if (!load.loader->on_stage()) return;
  int depth = 0;
  for (const Clip* clip = load.loader; clip != nullptr; clip = clip->holder()) {
    depth += clip->is_movie() ? 1 : 0;
  }
  if (depth > deepest_movie) throw Fault(load.path + " lies too deep inside other movies");
  Placement movie;
  try {
    movie.symbol = movies_(load.path);
  } catch (const std::runtime_error& error) {
    throw Fault(error.what());
  }
  load.loader->adopt(std::move(movie));
}

// The pointer.

Clip* Stage::target_at(Point point) const {
  return stage_box.contains(point) ? control_at(*top_, point) : nullptr;
}

Mood Stage::mood_of(const Clip& control) const {
  if (control.wires().empty()) return Mood::asleep;
  if (&control != pointed_at_) return Mood::ready;
  return &control == pressed_ ? Mood::pressed : Mood::pointed_at;
}

bool Stage::shows_hand() const {
  if (pointed_at_ == nullptr || pointed_at_->wires().empty()) return false;
  for (const Clip* clip = pointed_at_; clip != nullptr; clip = clip->holder()) {
    if (clip->hand_cursor() || clip->symbol().role == Symbol::Role::button) return true;
  }
  return false;
}

void Stage::send(Clip* target, Gesture gesture) {
  if (target == nullptr || !target->on_stage()) return;
  // A copy, because a handler may wire more.
  for (const Clip::Wire& wire : std::vector(target->wires())) {
    if (wire.gesture == gesture) attempt([&] { wire.handler(*wire.owner, *target); });
  }
}

void Stage::broadcast(Gesture gesture) {
  const auto listens = [&](const Clip::Wire& wire) { return wire.gesture == gesture; };
  for (Clip* clip : family_of(*top_)) {
    if (std::ranges::any_of(clip->wires(), listens)) send(clip, gesture);
  }
}

void Stage::point_at(Point to) {
  pointer_ = to;
  if (dragged_ != nullptr) dragged_->move_to(to - grip_);
  // A dragged clip keeps the pointer even over the header or off the stage, or it could never be
  // put down there.
  Clip* target = dragged_ != nullptr ? dragged_ : target_at(to);
  if (target == pointed_at_) return;
  send(std::exchange(pointed_at_, target), Gesture::roll_out);
  send(target, Gesture::roll_over);
}

void Stage::move(Point to) {
  point_at(to);
  broadcast(Gesture::stage_move);
  settle();
}

void Stage::press(Point at) {
  point_at(at);
  pressed_ = pointed_at_;
  send(pressed_, Gesture::press);
  broadcast(Gesture::stage_press);
  settle();
}

void Stage::release(Point at) {
  point_at(at);
  send(pointed_at_, Gesture::release);
  stop_drag();
  broadcast(Gesture::stage_release);
  if (std::exchange(pressed_, nullptr) == pointed_at_) send(pointed_at_, Gesture::click);
  settle();
}

void Stage::start_drag(Clip& clip) {
  dragged_ = &clip;
  grip_ = pointer_ - clip.position();
}

// Sound.

StartedSound Stage::play_sound(const std::string& path) {
  report(Event::Kind::sound, path);
  std::erase_if(heard_, [&](const Heard& heard) { return heard.path == path; });
  heard_.push_back({path, now_});
  const auto channel = speaker_.play(path, 0);
  if (!channel) report(Event::Kind::failed, "cannot play " + path);
  return {path, channel};
}

void Stage::stop_sound(const StartedSound& sound) {
  report(Event::Kind::stop, sound.path);
  std::erase_if(heard_, [&](const Heard& heard) { return heard.path == sound.path; });
  if (sound.channel) speaker_.stop(*sound.channel);
}

void Stage::silence() {
  report(Event::Kind::silence);
  speaker_.silence();
  sounding_.clear();  // Each comes back when its playhead next moves.
  heard_.clear();
}

/// Brings a clip to the frame that its recording has come to. The recording is started in the
/// same tick as the clip is placed, by the action that places it or by its holder's; one that has
/// not begun by the next tick is not coming.
void Stage::pace(Clip& clip) {
  const int last = clip.symbol().length;
  const auto heard = std::ranges::find(heard_, clip.symbol().paced_by, &Heard::path);
  int frame = last;
  if (heard != heard_.end()) {
    clip.has_been_heard_ = true;
    frame = static_cast<int>(std::min<std::int64_t>(last, now_ - heard->since + 2));
  } else if (!clip.has_been_heard_ && now_ - clip.placed_at_ <= 1) {
    frame = 1;
  }
  if (frame != clip.frame() || (frame == last && clip.playing_)) {
    clip.jump(frame, frame < last, /*by_playing=*/true);
  }
}

void Stage::request_full_screen() {
  report(Event::Kind::full_screen);
}

/// Keeps every frame-bound sound in step with the playhead of its clip.
void Stage::follow_playheads() {
  std::erase_if(sounding_, [&](const Sounding& now) {
    const Clip& clip = *now.clip;
    const bool goes_on = clip.on_stage() && clip.playing() && !clip.has_jumped_ &&
                         now.sound->frames.contains(clip.frame());
    if (!goes_on && now.channel) speaker_.stop(*now.channel);
    return !goes_on;
  });
  for (Clip* clip : family_of(*top_)) {
    clip->has_jumped_ = false;
    if (!std::exchange(clip->has_moved_, false) || !clip->playing()) continue;
    for (const BoundSound& sound : clip->symbol().sounds) {
      if (sound.frames.contains(clip->frame())) sound_bound(*clip, sound);
    }
  }
}

void Stage::sound_bound(const Clip& clip, const BoundSound& sound) {
  const auto same = [&](const Sounding& now) { return now.clip == &clip && now.sound == &sound; };
  if (std::ranges::any_of(sounding_, same)) return;
  // One withheld as its playhead comes to it stays unheard over its frames, rather than come in
  // part of the way through once the reason has gone.
  if (sound.unless && sound.unless(clip)) {
    sounding_.push_back({&clip, &sound, std::nullopt});
    return;
  }
  report(Event::Kind::bound, sound.path);
  const double offset = static_cast<double>(clip.frame() - sound.frames.first) / frames_per_second;
  const auto channel = speaker_.play(sound.path, offset);
  if (!channel) report(Event::Kind::failed, "cannot play " + sound.path);
  sounding_.push_back({&clip, &sound, channel});
}

}  // namespace tolva
