#include "content/voice.hpp"

#include <iomanip>
#include <map>
#include <sstream>

#include "content/process.hpp"

namespace tolva::content {
namespace {

/// Speech in which each "{phones}" has become a made-up word, for the engine's lexicon. Under its
/// real spelling, an engine would still have its own opinion of a word such as "read".
struct Prompt {
  std::string text;
  std::map<std::string, std::string> lexicon;
};

/// Flite spells out any word that does not look as if it could be said.
std::string made_up_word(std::size_t number) {
  std::string word = "zabo";
  for (const char digit : std::to_string(number)) word += {"bdfgklmnpt"[digit - '0'], 'o'};
  return word;
}

Prompt prompt_for(const std::string& speech) {
  Prompt prompt;
  std::istringstream rest(speech);
  for (std::string plain, phones; std::getline(rest, plain, '{');) {
    prompt.text += plain;
    if (!std::getline(rest, phones, '}')) break;
    const std::string word = made_up_word(prompt.lexicon.size());
    prompt.lexicon[word] = phones;
    prompt.text += word;
  }
  return prompt;
}

// The pitch is raised by playing the sound faster, and the engine speaks more slowly to make up
// for that. This is cleaner than stretching the sound afterwards.
double playing_speed(const Voice& voice) {
  return std::exp2(voice.pitch / 12);
}
double engine_speed(const Voice& voice) {
  return voice.tempo / playing_speed(voice);
}

/// Playing faster also shrinks the speaker's throat, until the vowels are hard to tell apart. So
/// Festival gets a copy of its model with the spectrum warped back again.
fs::path warped_model(const Voice& voice, const fs::path& folder) {
  constexpr std::string_view key = "ALPHA=";
  constexpr double warp_for_a_semitone = 0.021;
  fs::path copy = folder / "warped.htsvoice";
  for (const fs::path& file : files_under("/usr/share/festival/voices", ".htsvoice")) {
    if (file.stem() != voice.model) continue;
    std::string model = read_file(file);
    const std::size_t start = model.find(key) + key.size();
    const std::size_t length = model.find('\n', start) - start;
    const double warp = std::stod(model.substr(start, length)) + voice.pitch * warp_for_a_semitone;
    write_file(copy, model.replace(start, length, std::to_string(warp)));
    return copy;
  }
  throw std::runtime_error("Festival has no voice " + voice.model);
}

void run_festival(const Voice& voice, const std::string& commands, const fs::path& folder) {
  std::ostringstream script;
  script << "(voice.select (intern " << std::quoted(voice.model) << "))\n"
         << "(set! hts_engine_params (append '((\"-r\" " << engine_speed(voice) << ") (\"-m\" "
         << std::quoted(warped_model(voice, folder).string()) << ")) hts_engine_params))\n"
         << commands;
  write_file(folder / "script.scm", script.str());
  run({"festival", "--batch", folder / "script.scm"});
}

std::string festival_commands(const std::string& speech, const fs::path& wave) {
  const Prompt prompt = prompt_for(speech);
  std::ostringstream commands;
  for (const auto& [word, phones] : prompt.lexicon) {
    commands << "(lex.add.entry (list " << std::quoted(word) << " nil (lex.syllabify.phstress '("
             << phones << "))))\n";
  }
  commands << "(utt.save.wave (SynthText " << std::quoted(prompt.text) << ") "
           << std::quoted(wave.string()) << " 'riff)\n";
  return commands.str();
}

void run_flite(const Utterance& utterance, const fs::path& wave) {
  const Prompt prompt = prompt_for(utterance.speech);
  const fs::path lexicon = wave.string() + ".lexicon";
  std::string entries;
  for (const auto& [word, phones] : prompt.lexicon) {
    entries.append(word).append(" : ").append(phones).append("\n");
  }
  write_file(lexicon, entries);
  const Voice& voice = utterance.voice;
  std::vector<std::string> command{"flite", "-voice", voice.model, "-add_lex", lexicon};
  const auto set = [&](const std::string& feature, double value) {
    command.insert(command.end(), {"--setf", feature + "=" + std::to_string(value)});
  };
  set("duration_stretch", 1 / engine_speed(voice));
  if (voice.hertz > 0) set("int_f0_target_mean", voice.hertz);
  command.insert(command.end(), {"-t", prompt.text, "-o", wave});
  run(std::move(command));
}

}  // namespace

std::vector<Samples> speak(const std::vector<Utterance>& utterances) {
  const Scratch scratch;
  const auto wave = [&](std::size_t i) { return scratch / (std::to_string(i) + ".wav"); };

  // Festival keeps the first model that it loads, so each voice needs a process of its own.
  std::map<Voice, std::string> commands;
  for (std::size_t i = 0; i < utterances.size(); ++i) {
    if (utterances[i].voice.engine == Voice::Engine::festival) {
      commands[utterances[i].voice] += festival_commands(utterances[i].speech, wave(i));
    } else {
      run_flite(utterances[i], wave(i));
    }
  }
  for (const auto& [voice, lines] : commands) run_festival(voice, lines, scratch.path());

  std::vector<Samples> sounds;
  sounds.reserve(utterances.size());
  for (std::size_t i = 0; i < utterances.size(); ++i) {
    sounds.push_back(read_wave(wave(i), playing_speed(utterances[i].voice)));
  }
  return sounds;
}

}  // namespace tolva::content
