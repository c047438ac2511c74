#include "content/films.hpp"

#include "content/advice.hpp"
#include "content/film_encoder.hpp"
#include "platform/canvas.hpp"
#include "shell/kinds.hpp"
#include "timeline/mute_speaker.hpp"

namespace tolva::content {
namespace {

/// Raise this whenever a change to the code makes the same file look different.
constexpr int film_recipe = 3;
/// The part of the stage that is filmed, from its top left corner.
constexpr Size filmed_part{640, 360};
/// A larger frame would be sharper on a large screen, but it would take longer to decode: the
/// first frame of a film is decoded while the slide is first painted.
constexpr double pixels_per_unit = 1.6;

constexpr int in_pixels(double units) {
  return static_cast<int>(units * pixels_per_unit);
}

std::string film_fingerprint(const std::string& yaml, const Movie& movie, const Folder& folder) {
  std::string all = std::to_string(film_recipe) + yaml;
  for (const Mention& mention : movie.mentions) {
    const std::string name = fs::path(mention.name).stem().string();
    const bool is_picture = mention.kind == Mention::Kind::picture;
    all += folder.read(is_picture ? "pictures/" + name + ".svg" : "captions/" + name + ".tsv")
               .value_or("");
  }
  return std::to_string(std::hash<std::string>{}(all));
}

std::string shoot(const Movie& movie, const Folder& folder) {
  MuteSpeaker speaker(folder);
  Stage stage(speaker, [](const std::string& path) -> std::shared_ptr<const Symbol> {
    throw std::runtime_error("a film cannot load " + path);
  });
  stage.perform([&] { stage.top().adopt({movie.timeline}); });

  View view;
  Canvas canvas(folder, in_pixels(stage_box.width), in_pixels(stage_box.height));
  FilmEncoder encoder(in_pixels(filmed_part.width), in_pixels(filmed_part.height));
  for (int frame = 1; frame <= movie.timeline->length; ++frame) {
    canvas.repaint(view, view.update(stage));
    encoder.add(canvas.pixels(), frame == movie.timeline->length);
    stage.tick();
  }
  return encoder.file();
}

}  // namespace

void lay_out_films(const Paths& paths, Report& report, std::ostream& progress) {
  const Folder folder(paths.app);
  Canvas ruler(folder, 1, 1);
  const Kinds kinds = course_kinds();
  Output output(paths.app / "films");
  for (const fs::path& file : files_under(paths.course / "films", ".yaml")) {
    const std::string yaml = read_file(file);
    try {
      const std::string name = file.stem().string();
      const Movie movie = read_movie(yaml, name, {folder, ruler, kinds});
      const fs::path cached = paths.cache / (film_fingerprint(yaml, movie, folder) + ".ogv");
      if (!fs::exists(cached)) {
        progress << "Filming: " << name << std::endl;
        write_file(cached, shoot(movie, folder));
      }
      output.write(name + ".ogv", read_file(cached));
    } catch (const Problem& problem) {
      const Advice advice = advise(yaml, problem);
      report.add({file, advice.line}, advice.words);
    }
  }
  output.remove_stale();
}

}  // namespace tolva::content
