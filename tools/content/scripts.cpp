#include "content/scripts.hpp"

#include <regex>
#include <sstream>
#include <utility>

#include "content/process.hpp"
#include "content/wording.hpp"
#include "timeline/folder.hpp"

namespace tolva::content {
namespace {

constexpr double longest_wait = 600;

struct Cast {
  std::map<std::string, Voice> voices;
  Pronunciations pronunciations;
};

Voice read_voice(const YAML::Node& node) {
  check_keys(node, {"model", "pitch", "tempo"});
  return {text_of(node["model"]), number_of(node["pitch"], -12, 12),
          number_of(node["tempo"], 0.5, 2)};
}

/// Phones in the IPA of the voices, a stress mark before each stressed vowel: "tˈuːli".
std::string read_phones(const YAML::Node& node) {
  static const std::regex phones(
      "( |ˈ|ˌ|ː|[abdefhijklmnoprstuvwz]|ð|ŋ|ɑ|ɐ|ɒ|ɔ|ə|ɚ|ɛ|ɜ|ɡ|ɪ|ɫ|ɹ|ɾ|ʃ|ʊ|ʌ|ʒ|ʔ|θ|ᵻ)+");
  if (!std::regex_match(text_of(node), phones)) {
    throw Mistake(node, "expected phones in IPA, such as tˈuːli, with ˈ before a stressed vowel");
  }
  return text_of(node);
}

Cast read_cast(const fs::path& folder, Report& report) {
  Cast cast;
  read_entries(folder / "speakers.yaml", report,
               [&](auto& name, auto& voice, auto&) { cast.voices[name] = read_voice(voice); });
  read_entries(folder / "pronunciation.yaml", report, [&](auto& word, auto& phones, auto&) {
    cast.pronunciations[lower_case(word)] = read_phones(phones);
  });
  return cast;
}

std::string speaker_of(const YAML::Node& line, const Cast& cast) {
  if (!line.IsMap()) return "narrator";
  for (const auto& entry : line) {
    std::string key = text_of(entry.first);
    if (key == "say" || key == "at") continue;
    if (cast.voices.contains(key)) return key;
    throw Mistake(line, "unknown speaker \"" + key + "\" (a text with a colon needs quotes)");
  }
  throw Mistake(line, "the line has no speaker");
}

Line read_line(const YAML::Node& node, const Cast& cast) {
  Line line{.speaker = speaker_of(node, cast)};
  const std::string text = text_of(node.IsMap() ? node[line.speaker] : node);
  std::string said = text;
  if (node.IsMap()) {
    check_keys(node, {line.speaker}, {"say", "at"});
    if (node["say"]) said = text_of(node["say"]);
    if (node["at"]) line.at = number_of(node["at"], 0, longest_wait);
  }
  if (!cast.voices.contains(line.speaker)) throw Mistake(node, "the narrator has no voice");
  line.caption = caption_of(text);
  line.utterance = {cast.voices.at(line.speaker), speech_of(said, cast.pronunciations)};
  if (line.utterance.speech.empty()) throw Mistake(node, "there is nothing to say");
  return line;
}

void read_lines(const YAML::Node& node, const Cast& cast, Script& script) {
  const auto add = [&](const YAML::Node& step) {
    if (step.IsMap() && step["pause"]) {
      check_keys(step, {"pause"});
      script.last_pause += number_of(step["pause"], 0, longest_wait);
    } else {
      Line& line = script.lines.emplace_back(read_line(step, cast));
      line.pause = std::exchange(script.last_pause, 0);
      line.place = {script.place.file, step.Mark().line + 1};
    }
  };
  if (node.IsSequence()) {
    for (const auto& step : node) add(step);
  } else {
    add(node);
  }
  if (script.lines.empty()) throw Mistake(node, "there is nothing to say");
}

/// The files of the installed Debian packages that scripts name, each asked for once.
using Listings = std::map<std::string, std::vector<fs::path>>;

/// The file of an installed Debian package whose path ends in `file`. A script says where the file
/// lies within the package, never where the package puts it on this machine.
fs::path file_of_package(const YAML::Node& node, Listings& listings) {
  check_keys(node, {"package", "file"});
  const std::string package = text_of(node["package"]);
  if (!listings.contains(package)) {
    std::string files;
    try {
      files = output_of({"dpkg-query", "--listfiles", package});
    } catch (const std::runtime_error&) {
      throw Mistake(node["package"],
                    "\"" + package + "\" is not installed: add it to tools/set-up.sh");
    }
    std::istringstream lines(files);
    auto& listed = listings[package];
    for (std::string path; std::getline(lines, path);) listed.emplace_back(path);
  }
  const std::string ending = "/" + text_of(node["file"]);
  for (const fs::path& path : listings.at(package)) {
    if (path.string().ends_with(ending) && fs::is_regular_file(path)) return path;
  }
  throw Mistake(node["file"], "\"" + package + "\" has no file " + ending.substr(1));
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
          if (const auto [first, is_new] = taken.emplace(lower_case(name), place); !is_new) {
            return report.add(place, "\"" + name + "\" is already at " + to_string(first->second));
          }
          Script script{name, place};
          if (file.parent_path() == folder / "music") {
            script.tune = read_tune(node);
          } else if (node.IsMap() && node["package"]) {
            script.sound_file = file_of_package(node, listings);
          } else {
            read_lines(node, cast, script);
          }
          scripts.push_back(std::move(script));
        });
    for (const auto& [name, place] : unreadable) {
      scripts.push_back({.name = name, .place = place, .unreadable = true});
    }
  }
  return scripts;
}

}  // namespace tolva::content
