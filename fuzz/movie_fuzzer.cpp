// Reads whatever the fuzzer makes up as a movie file and, if it is one, plays and paints a few of
// its ticks. A crash, a leak, undefined behaviour or an unforeseen exception is a finding.
#include <cstdio>

#include "app_folder.hpp"
#include "movie/movie.hpp"
#include "platform/canvas.hpp"
#include "shell/kinds.hpp"
#include "timeline/mute_speaker.hpp"
#include "timeline/stage.hpp"

namespace tolva::fuzz {
namespace {

constexpr int ticks = 12;

/// Fails at once on what the player would report as a mistake of its own.
void hear(const Event& event) {
  if (event.kind == Event::Kind::failed && event.detail.starts_with("unforeseen")) {
    std::fprintf(stderr, "%s\n", event.detail.c_str());
    std::abort();
  }
}

/// The course's own movies, pictures and recordings, which a made-up movie may name.
struct Player {
  Folder folder{app_folder()};
  Canvas canvas{folder, 192, 108};  // Small, since what is tried is the painting, not the pixels.
  MuteSpeaker speaker{folder};
  Kinds kinds = course_kinds();
  Sources sources{folder, canvas, kinds};
  Stage stage{speaker,
              [this](const std::string& path) { return load_movie(path, sources).timeline; }, hear};
  View view;

  void play(std::string_view yaml) {
    Movie movie;
    try {
      movie = read_movie(yaml, "fuzzed", sources);
    } catch (const std::runtime_error&) {
      return;  // As the player takes it: a file that is no movie.
    }
    Clip* shown = nullptr;
    stage.perform([&] { shown = &stage.top().adopt({movie.timeline}); });
    for (int tick = 0; tick < ticks; ++tick) {
      stage.tick();
      canvas.repaint(view, view.update(stage));
    }
    stage.perform([&] { shown->remove(); });
    stage.tick();
  }
};

}  // namespace
}  // namespace tolva::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static tolva::fuzz::Player player;
  player.play({reinterpret_cast<const char*>(data), size});
  return 0;
}
