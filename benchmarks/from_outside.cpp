// The figures that only the real program can give.
#include "benchmarks/measures.hpp"
#include "platform/sound_card.hpp"
#include "support/real_player.hpp"

namespace tolva::bench {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::RealPlayer;

void wait_for(const std::string& what, const std::function<bool()>& condition) {
  if (!testing::soon(condition, 200us)) throw std::runtime_error("waited in vain for " + what);
}

/// How much of a sound file there is from the first thing to be heard after so many `bytes`.
std::size_t sound_after(const fs::path& file, std::uintmax_t bytes) {
  std::ifstream stream(file, std::ios::binary);
  const std::string rest(std::istreambuf_iterator(stream.seekg(bytes)), {});
  return rest.size() - std::min(rest.find_first_not_of('\0'), rest.size());
}

void wait_for_silence(const RealPlayer& player) {
  wait_for("silence", [&] {
    const auto heard = fs::file_size(player.sound_file());
    std::this_thread::sleep_for(400ms);
    return sound_after(player.sound_file(), heard) == 0;
  });
}

/// The processor time of all its threads.
double busy_milliseconds(pid_t process) {
  clockid_t clock{};
  timespec time{};
  if (clock_getcpuclockid(process, &clock) != 0 || clock_gettime(clock, &time) != 0) {
    throw std::runtime_error("the player has ended");
  }
  return time.tv_sec * 1e3 + time.tv_nsec / 1e6;
}

Row click_to_sound(RealPlayer& player) {
  Samples delays;
  for (int key = 2; key <= 21; ++key) {
    player.point_at(player.twin.middle_of("btn_" + std::to_string(key)));
    wait_for_silence(player);
    std::this_thread::sleep_for(key * 1ms);  // So that clicks fall anywhere in a block of sound.
    const auto heard = fs::file_size(player.sound_file());
    std::size_t bytes = 0;
    const double took = milliseconds([&] {
      player.click();
      wait_for("a word", [&] { return (bytes = sound_after(player.sound_file(), heard)) > 0; });
    });
    // The file grows by several blocks at once, which the device was given one by one.
    constexpr int block_milliseconds = 1000 * samples_per_block / samples_per_second;
    const std::size_t later_blocks = (bytes - 1) / (samples_per_block * sizeof(float));
    delays.add(took - later_blocks * block_milliseconds);
  }
  return {"from a click to its sound at the device", delays.worst(), 30, "ms",
          "the worst of " + delays.count() + "; median " + decimal(delays.percentile(50))};
}

Row at_rest(const RealPlayer& player) {
  wait_for_silence(player);
  const double before = busy_milliseconds(player.process.id());
  const double passed = milliseconds([] { std::this_thread::sleep_for(10s); });
  return {"a still slide: share of a core",
          100 * (busy_milliseconds(player.process.id()) - before) / passed, 1, "%",
          "on a word board, for ten seconds"};
}

}  // namespace

Rows first_picture(VirtualScreen& screen) {
  // The picture is sent from the top down, so the last row tells when all of it is there.
  const auto is_blank = [&] { return screen.look(1).rgb(screen.width / 2, 0) == 0; };
  Samples starts;
  for (int run = 0; run < 10; ++run) {
    wait_for("a blank screen", is_blank);
    std::optional<testing::Background> player;
    starts.add(milliseconds([&] {
      player.emplace("'" TOLVA_APP_DIR "/tolva'");
      wait_for("the first picture", std::not_fn(is_blank));
    }));
  }
  return {{"from starting to the first picture", starts.worst(), 200, "ms",
           "the worst of " + starts.count() + "; median " + decimal(starts.percentile(50))}};
}

Rows click_and_rest(VirtualScreen& screen) {
  RealPlayer player(screen, TOLVA_APP_DIR);
  if (!player.shows({0, 0, 100, 40})) throw std::runtime_error("the player shows nothing");
  for (const char* button : {"menu_btn", "words", "start"}) player.click(button);
  for (int tick = 0; tick < frames_per_second; ++tick) player.twin.stage.tick();
  std::this_thread::sleep_for(2s);
  return {click_to_sound(player), at_rest(player)};
}

}  // namespace tolva::bench
