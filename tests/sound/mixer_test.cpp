/*
 * Plays generated tones through a Mixer and judges the mixed samples by height and pitch. The
 * fixture records tones into a scratch folder, and listen() pulls samples out block by block on
 * the test's own thread. Each listen carries on where the last one stopped, so the order and
 * lengths of the calls in a test place its measurements.
 */
#include "platform/mixer.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <numbers>
#include <thread>

#include "platform/sound_card.hpp"
#include "support/scratch_folder.hpp"

namespace tolva::testing {
namespace {

using Samples = std::vector<float>;

float peak(std::span<const float> samples) {
  float most = 0;
  for (const float sample : samples) most = std::max(most, std::abs(sample));
  return most;
}

/// The height of the wave of that pitch.
double level(const Samples& samples, double hertz) {
  // Multiplying by both cosine and sine makes the phase irrelevant. A wave of height h sums to h
  // times half the number of samples, hence the 2 below. Other pitches cancel out over whole
  // periods of both: 0.1 s holds 40 of 400 Hz and 100 of 1000 Hz.
  double along = 0;
  double across = 0;
  for (std::size_t i = 0; i < samples.size(); ++i) {
    const double angle = 2 * std::numbers::pi * hertz * i / samples_per_second;
    along += samples[i] * std::cos(angle);
    across += samples[i] * std::sin(angle);
  }
  return 2 * std::hypot(along, across) / samples.size();
}

class MixerTest : public ::testing::Test {
 protected:
  MixerTest() {
    record("low.mp3", "synth 1 sine 400");
    record("high.mp3", "synth 1 sine 1000");
  }

  /// Waves are 0.3 high.
  void record(const std::string& name, const std::string& sound,
              const std::string& format = "-r 44100 -c 1") {
    const std::string command = "sox -V1 -n -b 16 " + format + " -t wav - " + sound +
                                " vol 0.3 | lame --quiet -V2 - " + (scratch / name).string();
    ASSERT_EQ(std::system(command.c_str()), 0);
  }
  Samples listen(double seconds) {
    Samples samples(std::lround(seconds * samples_per_second));
    for (std::span rest(samples); !rest.empty();) {
      const std::size_t block = std::min<std::size_t>(512, rest.size());
      mixer.mix(rest.first(block));
      rest = rest.subspan(block);
    }
    return samples;
  }

  // Built in this order and torn down in reverse, so the recordings outlast the mixer that plays
  // them.
  ScratchFolder scratch;
  Folder folder{scratch.root()};
  Mixer mixer{folder};
};

TEST_F(MixerTest, PlaysAnyMp3AtOnceAtItsOwnPitchAndLength) {
  const std::map<std::string, std::string> formats{{"usual.mp3", "-r 44100 -c 1"},
                                                   {"stereo.mp3", "-r 48000 -c 2"},
                                                   {"phone.mp3", "-r 8000 -c 1"}};
  for (const auto& [name, format] : formats) record(name, "synth 0.5 sine 400", format);
  for (const auto& [name, format] : formats) {
    SCOPED_TRACE(format);
    ASSERT_TRUE(mixer.play(name, 0));
    // Two periods of 400 Hz, so a lead of silence left by the encoder would fail here.
    EXPECT_GT(peak(listen(0.005)), 0.2);
    EXPECT_NEAR(level(listen(0.48), 400), 0.3, 0.02);
    // Steps past the end: 0.005 + 0.48 + 0.02 is 0.505 s, of a sound of 0.5 s.
    listen(0.02);
    EXPECT_EQ(peak(listen(0.1)), 0);
  }
}

TEST_F(MixerTest, StartsAtAnOffset) {
  record("late.mp3", "synth 0.5 sine 400 pad 2 0");
  mixer.play("late.mp3", 1.9);
  // The tone begins 2 s in, 0.1 s after this start: 0.09 s is quiet, and the next 0.02 s step over
  // the onset.
  EXPECT_LT(peak(listen(0.09)), 0.02);
  listen(0.02);
  EXPECT_NEAR(level(listen(0.05), 400), 0.3, 0.02);

  mixer.silence();
  listen(0.01);
  // Far past the end, and too large for a 64-bit count of samples.
  mixer.play("late.mp3", 1e30);
  EXPECT_EQ(peak(listen(0.1)), 0);
}

TEST_F(MixerTest, StopsOneSoundOrAllButNotThoseThatFollow) {
  const Channel low = mixer.play("LOW.mp3", 0).value();
  mixer.play("high.mp3", 0);
  Samples heard = listen(0.1);
  EXPECT_NEAR(level(heard, 400), 0.3, 0.02);
  EXPECT_NEAR(level(heard, 1000), 0.3, 0.02);

  mixer.stop(low);
  mixer.stop(mixer.play("low.mp3", 0).value());
  heard = listen(0.1);
  EXPECT_LT(level(heard, 400), 0.02);
  EXPECT_NEAR(level(heard, 1000), 0.3, 0.02);

  mixer.play("high.mp3", 0);
  mixer.silence();
  mixer.play("low.mp3", 0);
  // This channel was stopped earlier; stopping it again must not touch the newer playing of the
  // same recording.
  mixer.stop(low);
  heard = listen(0.1);
  EXPECT_NEAR(level(heard, 400), 0.3, 0.02);
  EXPECT_LT(level(heard, 1000), 0.02);
}

TEST_F(MixerTest, TwoHundredSoundsNeitherClipNorKeepFilesOpen) {
  const auto open_files = [] {
    return std::ranges::distance(std::filesystem::directory_iterator("/proc/self/fd"));
  };
  const auto before = open_files();
  for (int i = 0; i < 200; ++i) ASSERT_TRUE(mixer.play("low.mp3", 0));
  EXPECT_EQ(open_files(), before);

  // Plain addition would reach 200 times 0.3, or 60.
  EXPECT_LT(peak(listen(0.1)), 1);
  const Samples heard = listen(0.1);
  EXPECT_GT(level(heard, 400), 0.9);
  // Three times 400 Hz, where a wave with flattened tops would show.
  EXPECT_LT(level(heard, 1200), 0.01) << "clipping makes overtones";
}

TEST_F(MixerTest, BadRecordingsSpoilNothingElse) {
  scratch.write("empty.mp3", "");
  scratch.write("words.mp3", std::string(5000, 'x'));
  const auto name = [](unsigned seed) { return std::to_string(seed) + ".mp3"; };
  const std::string sound = scratch.read("low.mp3");
  for (unsigned seed = 0; seed < 60; ++seed) scratch.write(name(seed), damaged(sound, seed));

  for (const char* path : {"absent.mp3", "empty.mp3", "words.mp3"}) {
    EXPECT_FALSE(mixer.play(path, 0)) << path;
  }
  // Whether a damaged file plays is left open; the offsets go round 0, 0.2 and 0.4 s.
  for (unsigned seed = 0; seed < 60; ++seed) mixer.play(name(seed), seed % 3 * 0.2);
  EXPECT_LT(peak(listen(3)), 1);
  mixer.play("high.mp3", 0);
  EXPECT_NEAR(level(listen(0.1), 1000), 0.3, 0.02);
}

// What the sound card's thread does, block by block, counted.
TEST_F(MixerTest, WithNothingToPlayTheSoundThreadSleepsUntilThereIs) {
  std::atomic<int> blocks = 0;
  std::atomic<float> loudest = 0;
  std::atomic<bool> is_ending = false;
  std::thread card([&] {
    for (Samples block(512); !is_ending;) {
      mixer.wait_while_idle();
      mixer.mix(block);
      // Load and store are separate steps, which is enough as only this thread writes it.
      loudest = std::max(loudest.load(), peak(block));
      ++blocks;
    }
  });
  const auto blocks_in = [&](int milliseconds) {
    const int before = blocks;
    std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    return blocks - before;
  };
  const auto wait_for_sleep = [&] {
    for (int tries = 0; tries < 100 && blocks_in(50) > 0;) ++tries;
  };

  // A tenth of a second of silence, and then it sleeps, however long nothing comes.
  wait_for_sleep();
  // Whole-number division: 4410 / 512 gives 8 blocks.
  EXPECT_GE(blocks, 44100 / 10 / 512);
  EXPECT_EQ(blocks_in(300), 0);

  // An order wakes it at once, and it mixes the sound out to its end before it sleeps again.
  const int asleep = blocks;
  const auto woken = std::chrono::steady_clock::now();
  mixer.play("low.mp3", 0.5);
  while (loudest < 0.25) std::this_thread::yield();
  EXPECT_LT(std::chrono::steady_clock::now() - woken, std::chrono::milliseconds(100));
  wait_for_sleep();
  // Half a second of sound is left after the offset, then comes the tenth of silence: 26460 / 512
  // gives 51 blocks.
  EXPECT_GE(blocks - asleep, (44100 / 2 + 44100 / 10) / 512);
  EXPECT_EQ(blocks_in(300), 0);
  // So does an order that leaves nothing to play, though it goes back to sleep at once.
  const int again = blocks;
  mixer.silence();
  wait_for_sleep();
  EXPECT_EQ(blocks - again, 1);

  // Set before the thread is let go, so that it finds the flag when it next tests the loop.
  is_ending = true;
  mixer.let_go();
  card.join();
}

// This is the test for ThreadSanitizer to watch.
TEST_F(MixerTest, TakesOrdersWhileSoundRunsOutWithNoSoundCard) {
  setenv("SDL_AUDIODRIVER", "none at all", 1);
  {
    const SoundCard card(mixer);
    for (int i = 0; i < 300; ++i) {
      // Only 0.1 s is left to play, so sounds end while new orders come.
      const Channel channel = mixer.play("low.mp3", 0.9).value();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
      if (i % 3 == 0) mixer.stop(channel);
      if (i % 70 == 0) mixer.silence();
    }
    std::this_thread::sleep_for(std::chrono::seconds(1));
  }
  unsetenv("SDL_AUDIODRIVER");
  // The card is gone by now, so this thread alone mixes.
  EXPECT_EQ(peak(listen(0.1)), 0);
}

}  // namespace
}  // namespace tolva::testing
