// The whole player but for its window, its sound card and its clock.
#pragma once

#include "platform/canvas.hpp"
#include "platform/mixer.hpp"
#include "shell/launcher.hpp"

namespace tolva::testing {

struct Rig {
  Rig(const std::filesystem::path& root, int width, int height, Stage::Listener listener = {})
      : folder(root),
        canvas(folder, width, height),
        launcher(folder, canvas, mixer, std::move(listener)) {
    stage.finish_loading();
  }

  /// The middle of the topmost clip of that name.
  Point middle_of(std::string_view name) const {
    const std::vector<Clip*> clips = family_of(stage.top());
    const auto found = std::ranges::find(clips.rbegin(), clips.rend(), name, &Clip::name);
    if (found == clips.rend()) throw std::runtime_error("nothing is named " + std::string(name));
    return (*found)->box().centre();
  }

  void click(Point point) {
    stage.press(point);
    stage.release(point);
    stage.finish_loading();
  }
  void click(std::string_view name) { click(middle_of(name)); }

  /// Paints what has changed, and tells which pixels those are.
  std::vector<PixelRect> repaint() {
    view.update(stage);
    return canvas.repaint(view, view.changes());
  }

  /// A tick's worth of sound.
  std::vector<float> listen() {
    std::vector<float> samples(samples_per_second / frames_per_second);
    mixer.mix(samples);
    return samples;
  }

  Folder folder;
  Canvas canvas;
  Mixer mixer{folder};
  Launcher launcher;
  Stage& stage = launcher.stage();
  View view;
};

/// Every movie of an application folder.
inline std::vector<std::string> stems_in(const std::filesystem::path& root) {
  std::vector<std::string> stems;
  for (const auto& file : std::filesystem::directory_iterator(root / "Content")) {
    stems.push_back(file.path().stem().string());
  }
  std::ranges::sort(stems);
  return stems;
}

}  // namespace tolva::testing
