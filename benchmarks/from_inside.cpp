// The figures that are taken over every slide, with the player's own parts put together here.
#include <malloc.h>

#include <cmath>
#include <map>
#include <set>

#include "benchmarks/measures.hpp"
#include "platform/window.hpp"
#include "player/navigation.hpp"
#include "playthrough/moves.hpp"
#include "playthrough/rest.hpp"
#include "support/rig.hpp"

namespace tolva::bench {
namespace {

using namespace playthrough;

struct Player : testing::Rig {
  explicit Player(Window& on) : Rig(TOLVA_APP_DIR, 1, 1), window(on) { forget_pictures(); }

  /// Repaints, waits until the screen has the picture, and tells whether there was any need.
  bool show() {
    window.wait_until_shown();
    const std::vector<PixelRect> changed = repaint();
    window.show(changed);
    return !changed.empty();
  }

  /// So that the next repaint is of the whole stage, and draws every picture and text afresh.
  void forget_pictures() {
    canvas.paint_on(window.pixels());
    canvas.forget_pictures();
    stage.invalidate(stage_box);
  }

  Clip& movie() const {
    if (launcher.movie() == nullptr) throw std::runtime_error("a movie did not load");
    return *launcher.movie();
  }
  void go_to(Span slide) {
    stage.perform([&] { movie().jump_and_play(slide.first); });
    stage.finish_loading();
  }

  Window& window;
};

/// Sits through slides as a class would, and does their exercises.
class Lessons {
 public:
  explicit Lessons(Window& window) : player_(window) {}

  void open_menu() {
    menus_.add(milliseconds([&] {
      player_.launcher.toggle_menu();
      player_.show();
    }));
  }

  void sit_through(const std::string& stem) {
    player_.forget_pictures();
    starts_.add(milliseconds([&] {
                  player_.launcher.open(stem);
                  player_.show();
                }),
                stem);
    for (const auto& [number, frames] : slides_of(player_.movie().symbol())) {
      place_ = stem + " " + slide_label(number);
      slide_ = frames;
      paint_afresh([&] { player_.go_to(slide_); });
      wait();
      paint_afresh([] {});  // Most things arrive after the first frame; now all are there.
      if (is_on_slide()) watch_at_rest();
      do_exercise();
      if (slide_ticks_ > 0) {
        const double cost = slide_milliseconds_ / slide_ticks_;
        const auto [kept, is_new] = slide_costs_.try_emplace(place_, cost);
        if (!is_new) kept->second = std::min(kept->second, cost);
      }
      slide_milliseconds_ = slide_ticks_ = 0;
    }
  }

  Rows rows() {
    Samples slides;  // The mean of each slide's ticks, at its better sitting.
    int slow_slides = 0;
    for (const auto& [place, milliseconds] : slide_costs_) {
      slides.add(milliseconds, place);
      slow_slides += milliseconds > slowest_slide ? 1 : 0;
    }
    return {
        {"opening the menu for the first time", menus_.worst(), 50, "ms", ""},
        {"from choosing a section to its start screen", starts_.worst(), 50, "ms",
         starts_.worst_place() + "; median " + decimal(starts_.percentile(50))},
        {"first paint of a slide", paints_.worst(), 40, "ms",
         paints_.worst_place() + "; median " + decimal(paints_.percentile(50))},
        {"a tick with its repaint: median", ticks_.percentile(50), 4, "ms",
         "of the " + ticks_.count() + " ticks that changed the picture"},
        {"a tick with its repaint: 99th percentile", ticks_.percentile(99), 8, "ms",
         "the worst took " + decimal(ticks_.worst()) + ", in " + ticks_.worst_place()},
        {"a tick with its repaint: the worst slide", slides.worst(), slowest_slide, "ms",
         "on average, in " + slides.worst_place() + "; median of the slides " +
             decimal(slides.percentile(50)) + "; " + std::to_string(slow_slides) + " of " +
             slides.count() + " over"},
        {"a still slide: repainted, or even ticked", static_cast<double>(restless_.size()), 0,
         "slides",
         "of " + std::to_string(still_slides_) + (restless_.empty() ? "" : "; " + restless_[0])},
    };
  }

 private:
  static constexpr std::size_t most_moves = 12;
  static constexpr double slowest_slide = 2;

  bool is_on_slide() const { return slide_.contains(player_.movie().frame()); }

  void paint_afresh(const auto& change) {
    player_.forget_pictures();
    paints_.add(milliseconds([&] {
                  change();
                  player_.show();
                }),
                place_);
  }

  /// A tick that changes nothing costs next to nothing, and would only flatter the figures.
  bool tick() {
    // A film decodes its next frame, and the screen takes the last one, while the player waits
    // for the next tick. These ticks come at once, so that would otherwise be counted in.
    player_.canvas.let_film_catch_up();
    player_.window.wait_until_shown();
    bool has_painted = false;
    const double took = milliseconds([&] {
      player_.stage.tick();
      has_painted = player_.show();
    });
    if (has_painted) {
      ticks_.add(took, place_);
      slide_milliseconds_ += took;
      ++slide_ticks_;
    }
    return has_painted;
  }

  void wait() {
    for (Rest rest; is_on_slide() && !rest.has_come(player_.movie());) tick();
    player_.mixer.silence();
  }

  /// A slide is still if no pixel changes for three seconds, which outlasts a hint's pause.
  void watch_at_rest() {
    const Pixels pixels = player_.canvas.pixels();
    const std::vector<std::uint32_t> before(pixels.row(0), pixels.row(pixels.height));
    bool has_painted = false;
    for (int i = 0; i < 3 * frames_per_second; ++i) {
      if (!tick()) continue;
      if (!std::equal(before.begin(), before.end(), pixels.data)) return;
      has_painted = true;
    }
    ++still_slides_;
    if (has_painted || !player_.stage.is_at_rest()) restless_.push_back(place_);
  }

  std::optional<Move> next_move(const std::set<Key>& made) const {
    for (const Clip* control : controls_in(player_.movie())) {
      if (furniture_of(*control) != Furniture::none) continue;
      for (const Move& move : moves_of(*control)) {
        if (!made.contains(move.key)) return move;
      }
    }
    return std::nullopt;
  }

  void do_exercise() {
    for (std::set<Key> made; made.size() < most_moves && is_on_slide(); wait()) {
      const std::optional<Move> move = next_move(made);
      if (!move) return;
      made.insert(move->key);
      trace(move->stroke);
    }
  }

  /// The hand takes a third of a second from each point to the next.
  void trace(const Stroke& stroke) {
    player_.stage.press(stroke.front());
    tick();
    for (std::size_t i = 1; i < stroke.size(); ++i) {
      for (int step = 1; step <= 8; ++step) {
        player_.stage.move(stroke[i - 1] + (stroke[i] - stroke[i - 1]) * (step / 8.0));
        tick();
      }
    }
    player_.stage.release(stroke.back());
  }

  Player player_;
  std::string place_;
  Span slide_;
  Samples menus_;
  Samples starts_;
  Samples paints_;
  Samples ticks_;
  std::map<std::string, double> slide_costs_;
  double slide_milliseconds_ = 0;
  int slide_ticks_ = 0;
  int still_slides_ = 0;
  std::vector<std::string> restless_;
};

double peak_megabytes() {
  std::ifstream status("/proc/self/status");
  for (std::string word; status >> word && word != "VmHWM:";) {
  }
  double kibibytes = 0;
  status >> kibibytes;
  return kibibytes * 1024 / 1e6;
}

/// From the menu, and with half a second of every slide.
void visit(Player& player, const std::string& stem) {
  player.launcher.toggle_menu();
  player.show();
  player.launcher.open(stem);
  for (const auto& [number, frames] : slides_of(player.movie().symbol())) {
    player.go_to(frames);
    for (int i = 0; i < frames_per_second / 2; ++i) {
      player.stage.tick();
      player.listen();
    }
    player.show();
  }
}

/// The median cost of that many moves, each with its repaint, round and round a circle.
double scribble(Player& player, int moves) {
  Samples costs;
  for (int i = 0; i < moves; ++i) {
    costs.add(milliseconds([&] {
      player.stage.move(stage_box.centre() + Point{std::cos(i / 20.0), std::sin(i / 20.0)} * 100);
      if (!player.show()) throw std::runtime_error("the pad takes no ink");
    }));
  }
  return costs.percentile(50);
}

}  // namespace

Rows peak_memory(const Stems& stems) {
  Window window("Tolva");
  Player player(window);
  std::array<double, 3> peaks{};
  std::array<std::size_t, 3> allocated{};
  for (std::size_t round = 0; round < peaks.size(); ++round) {
    for (const std::string& stem : stems) visit(player, stem);
    peaks[round] = peak_megabytes();
    allocated[round] = mallinfo2().uordblks + mallinfo2().hblkhd + player.canvas.cached_bytes();
  }
  return {{"peak memory after three rounds", peaks[2], 80, "MB",
           "after one " + decimal(peaks[0]) + ", after two " + decimal(peaks[1])},
          {"its growth in the third round", std::round((peaks[2] - peaks[1]) * 10) / 10, 0, "MB",
           "allocated after two " + std::to_string(allocated[1] / 1000) + " kB, after three " +
               std::to_string(allocated[2] / 1000)}};
}

Rows lessons(const Stems& stems) {
  Window window("Tolva");
  Lessons lessons(window);
  lessons.open_menu();
  // Other programs can only ever slow a tick down, so each slide counts at the better of two
  // sittings.
  for (int sitting = 0; sitting < 2; ++sitting) {
    for (const std::string& stem : stems) lessons.sit_through(stem);
  }
  return lessons.rows();
}

Rows tracing() {
  Window window("Tolva");
  Player player(window);
  player.launcher.open("u_6_less_1_3_se_b");
  const auto has_pad = [&] {
    return std::ranges::any_of(family_of(player.movie()), [](const Clip* clip) {
      return std::ranges::count(clip->wires(), Gesture::stage_move, &Clip::Wire::gesture) > 0;
    });
  };
  for (const auto& [number, frames] : slides_of(player.movie().symbol())) {
    player.go_to(frames);
    for (Rest rest; !rest.has_come(player.movie());) player.stage.tick();
    if (has_pad()) break;
  }
  player.show();
  player.stage.press(stage_box.centre());
  const double empty = scribble(player, 125);
  scribble(player, 10'000);
  const double full = scribble(player, 125);
  return {{"a move on a pad of 10,000 segments", full / empty, 2, "times",
           decimal(full) + " ms, and " + decimal(empty) + " ms on an empty pad"}};
}

}  // namespace tolva::bench
