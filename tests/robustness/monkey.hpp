// A child with quick hands and no plan. The same seed gives the same mischief.
#pragma once

#include <random>

#include "support/rig.hpp"

namespace tolva::testing {

class Dice {
 public:
  explicit Dice(unsigned seed) : random_(seed) {}

  int below(std::size_t limit) { return static_cast<int>(random_() % limit); }
  bool one_in(int chances) { return below(chances) == 0; }
  double share() { return below(1001) / 1000.0; }
  const auto& pick(const auto& choices) { return choices[below(std::size(choices))]; }

 private:
  std::mt19937 random_;
};

/// What a monkey has got up to, which shows whether a run has proved anything.
struct Tally {
  int events = 0;
  int ticks = 0;  ///< A run of them is one event.
  int sounds = 0;
  int slot_changes = 0;
  int left_mid_drag = 0;
  int left_mid_load = 0;
  int left_mid_sound = 0;
  int floods = 0;             ///< Of 200 sounds at once.
  double slowest = 0;         ///< The seconds that the slowest event took,
  std::string slowest_event;  ///< and what it was.

  friend std::ostream& operator<<(std::ostream& out, const Tally& tally);
};

/// It fails the test if anything unforeseen is thrown, or if the player hangs: if one event takes
/// more than a second. Should one never end, it ends the process, and says what was being done.
class Monkey {
 public:
  /// It changes slots among `stems`, if there are any, and by the menu.
  Monkey(const std::filesystem::path& folder, std::vector<std::string> stems, unsigned seed);
  ~Monkey();

  void open(const std::string& stem);
  /// Goes on for at least so many presses, moves, releases, waits and slot changes.
  void play(int events);
  /// Does one thing of the test's own, such as "clicking start", and watches it like an event.
  void event(const std::string& what, const std::function<void()>& happen);

  Rig& rig() { return rig_; }
  const Tally& tally() const { return tally_; }

 private:
  void act();
  std::string where() const;
  void watch(const std::string& what, const std::function<void()>& happen);
  void hear(const Event& event);
  bool can_drag() const;
  Clip* menu() const;
  std::vector<Clip*> clips_in_sight() const;
  Point aim(const std::function<bool(const Clip&)>& is_wanted);
  Point aim_at_control();
  void press(Point at);
  void release(Point at);
  void drag();
  void tick();
  void wait(int ticks);
  void leave();
  void change_slot();
  void flood();
  void look_for_smears();

  Dice dice_;
  unsigned seed_;
  std::vector<std::string> stems_;
  std::string opened_;
  Tally tally_;
  bool is_dragging_ = false;
  bool is_sounding_ = false;
  Rig rig_;
};

/// The application folder: $TOLVA_APP, so that builds can share one, or else this build's own.
std::filesystem::path app_folder();
/// A number from the environment, by which a run is lengthened or varied.
int setting(const char* name, int otherwise);

}  // namespace tolva::testing
