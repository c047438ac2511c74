#include "robustness/monkey.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <csignal>
#include <cstring>

#include "platform/sanitizers.hpp"
#include "scene/theme.hpp"

namespace tolva::testing {
namespace {

constexpr bool watched_by_a_sanitizer = under_address_sanitizer || under_thread_sanitizer;
/// Longer than this, an event is a hang. A second is the player's as the class runs it; under a
/// sanitizer every event takes some three times as long, so there it is three.
constexpr double longest_event = watched_by_a_sanitizer ? 3 : 1;
/// After this, an event is taken never to end.
constexpr int seconds_of_patience = 20;
constexpr int events_between_floods = 5000;

/// What the monkey is doing, for the signal handler to tell. It can only be reached this way.
std::array<char, 512> doing{};

void give_up(int /*signal*/) {
  constexpr std::string_view hung = "\nHung for 20 seconds while ";
  [[maybe_unused]] const auto written = write(STDERR_FILENO, hung.data(), hung.size()) +
                                        write(STDERR_FILENO, doing.data(), strlen(doing.data()));
  _exit(EXIT_FAILURE);
}

bool can_be_dragged(const Clip& clip) {
  return std::ranges::count(clip.wires(), Gesture::press, &Clip::Wire::gesture) > 0;
}

bool has_name(const Clip& clip) {
  return !clip.name().empty();
}

std::string in_words(Point point) {
  return std::to_string(std::lround(point.x)) + ", " + std::to_string(std::lround(point.y));
}

}  // namespace

std::ostream& operator<<(std::ostream& out, const Tally& tally) {
  return out << tally.events << " events with " << tally.ticks << " ticks, " << tally.sounds
             << " sounds, " << tally.slot_changes << " slot changes, " << tally.floods
             << " floods of 200 sounds; left " << tally.left_mid_drag << " times in mid-drag, "
             << tally.left_mid_load << " in mid-load, " << tally.left_mid_sound
             << " in mid-sound; the slowest event took " << std::lround(tally.slowest * 1000)
             << " ms: " << tally.slowest_event;
}

Monkey::Monkey(const std::filesystem::path& folder, std::vector<std::string> stems, unsigned seed)
    : dice_(seed),
      seed_(seed),
      stems_(std::move(stems)),
      rig_(folder, 512, 300, [this](const Event& event) { hear(event); }) {
  std::signal(SIGALRM, give_up);
}

Monkey::~Monkey() {
  alarm(0);
}

void Monkey::hear(const Event& event) {
  if (event.kind == Event::Kind::sound || event.kind == Event::Kind::bound) ++tally_.sounds;
  if (event.kind == Event::Kind::failed && event.detail.starts_with("unforeseen")) {
    ADD_FAILURE() << event.detail;
  }
}

/// Where the event happens, said before it, since a hang might leave no time to say it after.
std::string Monkey::where() const {
  if (menu() != nullptr) return "in the menu";
  const Clip* movie = rig_.launcher.movie();
  if (movie == nullptr) return "with no movie open";
  return "on frame " + std::to_string(movie->frame()) + " of " +
         (opened_.empty() ? "the first movie" : opened_);
}

void Monkey::event(const std::string& what, const std::function<void()>& happen) {
  ++tally_.events;
  watch(what, [&] {
    happen();
    if (dice_.one_in(3)) rig_.repaint();
  });
}

void Monkey::watch(const std::string& what, const std::function<void()>& happen) {
  const std::string doing_now = "event " + std::to_string(tally_.events) + ", " + what + " " +
                                where() + " (seed " + std::to_string(seed_) + ")";
  doing_now.copy(doing.data(), doing.size() - 1);
  doing[std::min(doing_now.size(), doing.size() - 1)] = '\0';
  alarm(seconds_of_patience);
  const auto start = std::chrono::steady_clock::now();
  happen();
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  alarm(0);
  if (took.count() > tally_.slowest) {
    tally_.slowest = took.count();
    tally_.slowest_event = doing_now;
  }
  if (took.count() > longest_event) {
    ADD_FAILURE() << "A hang of " << took.count() << " seconds: " << doing_now;
  }
}

void Monkey::open(const std::string& stem) {
  ++tally_.slot_changes;
  event("opening " + stem, [&] {
    opened_ = stem;
    rig_.launcher.open(stem);
  });
}

void Monkey::play(int events) {
  for (const int last = tally_.events + events; tally_.events < last;) act();
}

void Monkey::act() {
  const bool is_dull = menu() != nullptr || rig_.launcher.movie() == nullptr;
  const int chance = dice_.below(100);
  if (chance < (is_dull ? 25 : 6)) {
    leave();
  } else if (chance < 50 && !(dice_.one_in(2) && can_drag())) {
    const Point at = aim_at_control();
    press(at);
    release(at);
  } else if (chance < 65) {
    drag();
  } else if (chance < 70) {
    // A touch board may report these in any order.
    dice_.one_in(2) ? press(aim_at_control()) : release(aim(has_name));
  } else {
    wait(1 + dice_.below(dice_.one_in(4) ? 120 : 6));
  }
  if (!stems_.empty() && dice_.one_in(10)) look_for_smears();
  if (tally_.events / events_between_floods > tally_.floods) flood();
}

bool Monkey::can_drag() const {
  return std::ranges::any_of(clips_in_sight(), [](Clip* clip) { return can_be_dragged(*clip); });
}

Clip* Monkey::menu() const {
  return rig_.stage.top().children().front()->find("menu");
}

std::vector<Clip*> Monkey::clips_in_sight() const {
  Clip* shown = menu() != nullptr ? menu() : rig_.launcher.movie();
  return shown != nullptr ? family_of(*shown) : std::vector<Clip*>{};
}

/// Now and then it misses, and may miss the stage too.
Point Monkey::aim(const std::function<bool(const Clip&)>& is_wanted) {
  std::vector<Clip*> clips = clips_in_sight();
  std::erase_if(clips, [&](const Clip* clip) { return !clip->visible() || !is_wanted(*clip); });
  const bool misses = clips.empty() || dice_.one_in(12);
  const Rect box = misses ? stage_box.inset(-60) : dice_.pick(clips)->box();
  const double across = dice_.share();
  return box.at(across, dice_.share());
}

/// Mostly at an exercise, or it would never stay on a slide for long enough to finish one.
Point Monkey::aim_at_control() {
  const Rect within = dice_.one_in(6) ? stage_box : theme::body;
  return aim(
      [&](const Clip& clip) { return !clip.wires().empty() && clip.box().overlaps(within); });
}

void Monkey::press(Point at) {
  event("pressing at " + in_words(at), [&] { rig_.stage.press(at); });
}

void Monkey::release(Point at) {
  event("releasing at " + in_words(at), [&] { rig_.stage.release(at); });
  is_dragging_ = false;
}

void Monkey::drag() {
  const Point from = aim(can_be_dragged);
  const Clip* held = rig_.stage.target_at(from);
  is_dragging_ = held != nullptr && can_be_dragged(*held);
  press(from);
  for (int moves = 1 + dice_.below(3); moves > 0; --moves) {
    const Point to = aim(has_name);
    event("moving to " + in_words(to), [&] { rig_.stage.move(to); });
    if (dice_.one_in(4)) wait(1);
    if (dice_.one_in(is_dragging_ ? 12 : 40)) leave();
  }
  release(rig_.stage.pointer());
}

/// The player leaves out the ticks of a stage at rest, so those must not change what is seen.
void Monkey::tick() {
  if (!rig_.stage.is_at_rest() || !dice_.one_in(8)) return rig_.stage.tick();
  rig_.repaint();
  rig_.stage.tick();
  EXPECT_TRUE(rig_.repaint().empty());
}

/// One event, in which each tick is watched on its own.
void Monkey::wait(int ticks) {
  ++tally_.events;
  tally_.ticks += ticks;
  for (int done = 0; done < ticks; ++done) {
    watch("tick " + std::to_string(done + 1) + " of " + std::to_string(ticks), [&] {
      tick();
      is_sounding_ = rig_.listen().back() != 0;
    });
  }
  if (dice_.one_in(3)) rig_.repaint();
}

/// For any frame of the movie, for the menu, or for another movie.
void Monkey::leave() {
  tally_.left_mid_drag += std::exchange(is_dragging_, false) ? 1 : 0;
  tally_.left_mid_sound += is_sounding_ ? 1 : 0;
  Clip* movie = rig_.launcher.movie();
  if (movie != nullptr && menu() == nullptr && !dice_.one_in(5)) {
    const int frame = 1 + dice_.below(movie->symbol().length);
    event("jumping to frame " + std::to_string(frame),
          [&] { rig_.stage.perform([&] { movie->jump_and_play(frame); }); });
  } else if (stems_.empty() || dice_.one_in(3)) {
    event("opening or closing the menu", [&] { rig_.launcher.toggle_menu(); });
  } else {
    change_slot();
  }
}

void Monkey::change_slot() {
  if (dice_.one_in(3)) {
    // A movie that is chosen from the menu is not loaded until the next tick.
    if (menu() == nullptr) rig_.launcher.toggle_menu();
    const Point slot = rig_.middle_of("slot_1");
    press(slot);
    release(slot);
    tally_.left_mid_load += rig_.launcher.movie() == nullptr ? 1 : 0;
  }
  open(dice_.pick(stems_));
}

void Monkey::flood() {
  ++tally_.floods;
  const std::array recordings{"snd/one.mp3", "snd/two.mp3", "snd/g_listen_and_say.mp3"};
  event("starting 200 sounds", [&] {
    for (int i = 0; i < 200; ++i) rig_.stage.play_sound(dice_.pick(recordings));
  });
  wait(2);
}

/// Repainting only what changes must give the picture that painting all of it gives.
void Monkey::look_for_smears() {
  rig_.repaint();
  const Pixels pixels = rig_.canvas.pixels();
  const std::vector<std::uint32_t> piecemeal(pixels.row(0), pixels.row(pixels.height));
  rig_.canvas.repaint(rig_.view);
  // Where Cairo cuts a shape off, it may shade the edge a little differently.
  const auto alike = [](std::uint32_t a, std::uint32_t b) {
    return std::abs(static_cast<int>(a >> 8 & 0xff) - static_cast<int>(b >> 8 & 0xff)) < 64;
  };
  const auto smear = std::mismatch(piecemeal.begin(), piecemeal.end(), pixels.data, alike).first;
  if (smear == piecemeal.end()) return;
  const auto [y, x] = std::div(static_cast<int>(smear - piecemeal.begin()), pixels.width);
  const Clip* movie = rig_.launcher.movie();
  ADD_FAILURE() << "a smear at pixel " << x << ", " << y << " after event " << tally_.events
                << ", on frame " << (movie != nullptr ? movie->frame() : 0) << " of " << opened_;
}

std::filesystem::path app_folder() {
  const char* shared = std::getenv("TOLVA_APP");
  return std::filesystem::absolute(shared != nullptr ? shared : TOLVA_APP_DIR);
}

int setting(const char* name, int otherwise) {
  const char* value = std::getenv(name);
  return value != nullptr ? std::stoi(value) : otherwise;
}

}  // namespace tolva::testing
