/*
 * Reads a folder of YAML files into scripts. The voices and pronunciations come first, since
 * spoken lines are checked against them and turned into speech with them. The other files go
 * through read_entries, whose callback builds a script from a tune, a file of an installed package
 * or a list of lines. A check that fails throws out of the callback; read_entries reports it and
 * hands back the name, which is then added as an unreadable script. A bad or repeated name is only
 * reported and yields no script.
 */
#include "content/scripts.hpp"

#include <cctype>
#include <regex>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "content/process.hpp"
#include "content/source.hpp"
#include "content/wording.hpp"
#include "timeline/folder.hpp"

namespace tolva::content {
namespace {

// In seconds. It bounds each pause by itself, not their sum: two pauses of 600 in a row make 1200.
constexpr double longest_wait = 600;

struct Cast {
  std::map<std::string, Voice> voices;
  Pronunciations pronunciations;
};

Voice read_voice(const Node& node) {
  Voice voice{node["model"].text(), node["pitch"].number(-12, 12), node["tempo"].number(0.5, 2)};
  node.refuse_unknown_keys();
  return voice;
}

/// Phones in the IPA of the voices, a stress mark before each stressed vowel: "tˈuːli".
std::string read_phones(const Node& node) {
  // The signs beyond ASCII are alternatives, not part of the bracket, because the regex works on
  // bytes and a bracket would split them. The plain letter g is refused; the IPA ɡ is the one that
  // counts.
  static const std::regex phones(
      "( |ˈ|ˌ|ː|[abdefhijklmnoprstuvwz]|ð|ŋ|ɑ|ɐ|ɒ|ɔ|ə|ɚ|ɛ|ɜ|ɡ|ɪ|ɫ|ɹ|ɾ|ʃ|ʊ|ʌ|ʒ|ʔ|θ|ᵻ)+");
  std::string text = node.text();
  if (!std::regex_match(text, phones)) {
    node.fail("expected phones in IPA, such as tˈuːli, with ˈ before a stressed vowel");
  }
  return text;
}

Cast read_cast(const fs::path& folder, Report& report) {
  Cast cast;
  read_entries(folder / "speakers.yaml", report,
               [&](auto& name, auto& voice, auto&) { cast.voices[name] = read_voice(voice); });
  read_entries(folder / "pronunciation.yaml", report, [&](auto& word, auto& phones, auto&) {
    // Words are looked up in lower case, so a key kept with a capital would never be found.
    cast.pronunciations[lower_case(word)] = read_phones(phones);
  });
  return cast;
}

std::string speaker_of(const Node& line, const Cast& cast) {
  if (!line.is_map()) return "narrator";
  for (const std::string& key : line.keys()) {
    if (key == "say" || key == "at") continue;
    if (cast.voices.contains(key)) return key;
    line.fail("unknown speaker \"" + key + "\" (a text with a colon needs quotes)");
  }
  line.fail("the line has no speaker");
}

Line read_line(const Node& node, const Cast& cast) {
  Line line{.speaker = speaker_of(node, cast)};
  const std::string text = node.or_self(line.speaker).text();
  std::string said = text;
  if (node.is_map()) {
    said = node["say"].text(text);
    if (node.has("at")) line.at = node["at"].number(0, longest_wait);
  }
  // Only the narrator can be missing here, as speaker_of has checked every other name, so the
  // lookup below cannot fail.
  if (!cast.voices.contains(line.speaker)) node.fail("the narrator has no voice");
  line.caption = caption_of(text);
  try {
    // Phones in braces count only in a "say" text; elsewhere speech_of reads them as words and
    // throws nothing, so the handler below can rely on "say" being there.
    const bool with_phones = node.is_map() && node.has("say");
    line.utterance = {cast.voices.at(line.speaker),
                      speech_of(said, cast.pronunciations, with_phones)};
  } catch (const std::invalid_argument& error) {
    node["say"].fail(error.what());
  }
  // A text of marks alone, such as "...", leaves no speech.
  if (line.utterance.speech.empty()) node.fail("there is nothing to say");
  return line;
}

/// Whether `text` stops with no mark at its end, as a sentence cut in two does.
bool stops_short(const std::string& text) {
  return !text.empty() && std::isalnum(static_cast<unsigned char>(text.back())) != 0;
}

void read_lines(const Node& node, const Cast& cast, Script& script) {
  for (const Node& step : node.items()) {
    if (step.has("pause")) {
      script.last_pause += step["pause"].number(0, longest_wait);
    } else {
      Line next = read_line(step, cast);
      // In a list written on one line, a comma that is not in quotes ends the item: the rest of
      // a speaker's sentence would fall to the narrator.
      if (!script.lines.empty() && script.lines.back().place.line == step.line() &&
          script.lines.back().speaker != next.speaker && stops_short(script.lines.back().caption)) {
        step.fail("a comma cut the line before in two: put its words in quotes");
      }
      Line& line = script.lines.emplace_back(std::move(next));
      line.pause = std::exchange(script.last_pause, 0);
      line.place = {script.place.file, step.line()};
    }
  }
  if (script.lines.empty()) node.fail("there is nothing to say");
}

/// The files of the installed Debian packages that scripts name, each asked for once.
using Listings = std::map<std::string, std::vector<fs::path>>;

/// The file of an installed Debian package whose path ends in `file`. A script says where the file
/// lies within the package, never where the package puts it on this machine.
fs::path file_of_package(const Node& node, Listings& listings) {
  const std::string package = node["package"].text();
  if (!listings.contains(package)) {
    std::string files;
    try {
      files = output_of({"dpkg-query", "--listfiles", package});
    } catch (const std::runtime_error&) {
      node["package"].fail("\"" + package + "\" is not installed: add it to tools/set-up.sh");
    }
    std::istringstream lines(files);
    // Stored only once the query has succeeded, so a package that is not installed is asked for
    // again, and reported, at each script that names it.
    auto& listed = listings[package];
    for (std::string path; std::getline(lines, path);) listed.emplace_back(path);
  }
  // The slash makes the match start at a whole name: "cat.ogg" does not find "bobcat.ogg".
  const std::string ending = "/" + node["file"].text();
  for (const fs::path& path : listings.at(package)) {
    if (path.string().ends_with(ending) && fs::is_regular_file(path)) return path;
  }
  node["file"].fail("\"" + package + "\" has no file " + ending.substr(1));
}

}  // namespace

std::vector<Script> read_scripts(const fs::path& folder, Report& report) {
  const Cast cast = read_cast(folder / "voices", report);
  std::vector<Script> scripts;
  std::map<std::string, Place> taken;
  Listings listings;
  for (const fs::path& file : files_under(folder, ".yaml")) {
    if (file.parent_path() == folder / "voices") continue;
    const auto unreadable =
        read_entries(file, report, [&](const std::string& name, auto& node, const Place& place) {
          if (name.find('/') != std::string::npos || name.ends_with(".mp3")) {
            return report.add(place, "a name is written without its folder and \".mp3\"");
          }
          // Names are compared without case and across all files, so "Cow" clashes with "cow". A
          // name is taken before its entry is read, and stays taken if that fails.
          if (const auto [first, is_new] = taken.emplace(lower_case(name), place); !is_new) {
            return report.add(place, "\"" + name + "\" is already at " + to_string(first->second));
          }
          Script script{name, place};
          if (file.parent_path() == folder / "music") {
            script.tune = read_tune(node);
          } else if (node.has("package")) {
            script.sound_file = file_of_package(node, listings);
          } else {
            read_lines(node, cast, script);
          }
          node.refuse_unknown_keys();
          // Reached only if nothing above threw, so a script is never added half read.
          scripts.push_back(std::move(script));
        });
    for (const auto& [name, place] : unreadable) {
      scripts.push_back({.name = name, .place = place, .unreadable = true});
    }
  }
  return scripts;
}

}  // namespace tolva::content
