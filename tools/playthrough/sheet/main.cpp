// tolva-sheet: plays movies through, prints what is wrong with them and writes contact sheets.
#include <iostream>

#include "platform/canvas.hpp"
#include "platform/heap.hpp"
#include "player/navigation.hpp"
#include "playthrough/course.hpp"
#include "playthrough/exceptions.hpp"
#include "playthrough/sheet/pages.hpp"
#include "scene/theme.hpp"

namespace tolva::playthrough {
namespace {

constexpr std::string_view usage =
    "usage: tolva-sheet STEM... [-o DIRECTORY] [--all]\n"
    "  --all  every moment that shows something new, and the header panels\n";

struct Options {
  std::vector<std::string> stems;
  std::filesystem::path directory = TOLVA_SHEET_DIR;
  bool all = false;
};

// Empty options stand for words that make no sense: an unknown dash word gives them, and so does
// `-o` with nothing after it, which falls through to the dash test. `main` answers empty `stems`
// with the usage.
Options read_options(const std::vector<std::string>& words) {
  Options options;
  for (auto word = words.begin(); word != words.end(); ++word) {
    if (*word == "--all") {
      options.all = true;
    } else if (*word == "-o" && word + 1 != words.end()) {
      options.directory = *++word;
    } else if (word->starts_with('-')) {
      return {};
    } else {
      // A path will do for a stem: `movies/bees.xml` is kept as `bees`.
      options.stems.push_back(std::filesystem::path(*word).stem().string());
    }
  }
  return options;
}

std::vector<Moment> moments_to_show(const Visit& visit, bool all) {
  constexpr int no_limit = 60;
  if (visit.left_alone.empty()) return {};
  Looks shown = visit.left_alone.back().looks;
  std::vector<Moment> moments = visit.left_alone;
  // A slide that is only building up is seen well enough at rest.
  std::erase_if(moments,
                [&](const Moment& early) { return std::ranges::includes(shown, early.content); });
  moments = most_telling(moments, all ? no_limit : 2, shown);
  // Joined after the choice, so the limit of 2 cannot leave it out.
  moments.push_back(visit.left_alone.back());
  moments.back().state = "at rest";
  std::ranges::move(most_telling(visit.played, all ? no_limit : 4, shown),
                    std::back_inserter(moments));
  // `includes` needs both ranges sorted alike. An ending that adds nothing new gets no picture.
  if (visit.ending && !std::ranges::includes(shown, visit.ending->content)) {
    moments.emplace_back(*visit.ending).state = "at the end";
  }
  std::ranges::move(most_telling(visit.panels, all ? no_limit : 0, shown),
                    std::back_inserter(moments));
  return moments;
}

// Gets to the moment by playing the movie again along its route in a new sitting, so a moment
// needs only its route and no stored picture.
std::vector<std::uint32_t> photograph(const Subject& subject, const Route& route, Canvas& canvas) {
  Sitting sitting(subject, route);
  View view;
  view.update(sitting.stage());
  canvas.pose({}, 1);
  // The canvas serves one moment after another, so paper covers the whole stage first, or the last
  // picture could show through where the view paints nothing.
  canvas.fill(Path::rounded(stage_box, 0), theme::paper);
  view.paint(canvas);
  const Pixels pixels = canvas.pixels();
  return {pixels.row(0), pixels.row(pixels.height)};
}

std::vector<Tile> tiles_of(const Report& report, const Subject& subject, Canvas& canvas, bool all) {
  std::vector<Tile> tiles;
  for (const auto& [slide, visit] : report.visits) {
    // A movie without slides has all its pages in one visit.
    for (const Moment& moment : moments_to_show(visit, all || report.visits.size() == 1)) {
      Tile tile{slide_label(slide) + "  " + moment.state,
                photograph(subject, moment.route, canvas)};
      // Moments that look exactly alike share a tile, even from different slides: captions A and B
      // become "A; B".
      const auto twin = std::ranges::find(tiles, tile.pixels, &Tile::pixels);
      if (twin == tiles.end()) {
        tiles.push_back(std::move(tile));
      } else {
        twin->caption += "; " + tile.caption;
      }
    }
  }
  return tiles;
}

/// Tells whether all the movies are sound.
bool write_sheets(const Options& options) {
  const Folder folder(TOLVA_APP_DIR);
  // Made to the size of a tile, because `write_pages` reads Tile::width by Tile::height pixels out
  // of each picture.
  Canvas canvas(folder, Tile::width, Tile::height);
  Course course(folder, canvas);
  const auto exceptions = read_exceptions(TOLVA_EXCEPTIONS);
  bool sound = true;
  for (const std::string& stem : options.stems) {
    const Report report = course.check(stem);
    for (const std::string& finding : unexcused(report.findings, stem, exceptions)) {
      std::cout << stem << ": " << finding << '\n';
      // One finding that is not excused is enough to end the program with 1, but the remaining
      // movies are still checked and drawn.
      sound = false;
    }
    if (report.visits.empty()) continue;
    const auto tiles = tiles_of(report, course.subject(stem), canvas, options.all);
    for (const auto& page : write_pages(tiles, options.directory, stem)) {
      std::cout << page.string() << '\n';
    }
  }
  return sound;
}

}  // namespace
}  // namespace tolva::playthrough

// Ends with 0 if no finding is left, 1 if one is, and 2 for a bad command line or an exception,
// whose text goes to the error stream.
int main(int argc, char** argv) try {
  tolva::settle_heap();  // As the player does.
  using namespace tolva::playthrough;
  const Options options = read_options({argv + 1, argv + argc});
  if (options.stems.empty()) {
    std::cerr << usage;
    return 2;
  }
  return write_sheets(options) ? 0 : 1;
} catch (const std::exception& error) {
  std::cerr << error.what() << '\n';
  return 2;
}
