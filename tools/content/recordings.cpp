#include "content/recordings.hpp"

#include <algorithm>
#include <atomic>
#include <functional>
#include <future>
#include <iomanip>
#include <map>
#include <mutex>
#include <span>
#include <sstream>
#include <thread>
#include <utility>

namespace tolva::content {
namespace {

/// Raise this whenever a change to the code makes the same script sound different.
constexpr int speech_recipe = 10;
/// The same for a sound taken in from a file, so that only those are made again.
constexpr int taking_in_recipe = 2;
/// The same for the way speak.py says a word alone, so that only lines with such a word are made
/// again.
constexpr int alone_recipe = 5;
constexpr double gap_between_lines = 0.45;
constexpr std::size_t lines_in_a_batch = 12;

/// A script, and the two files of the cache that are made from it.
struct Recording {
  const Script* script;
  fs::path sound;
  fs::path captions;

  bool is_made() const { return fs::exists(sound) && fs::exists(captions); }
};
using Batch = std::vector<Recording>;

/// Whether a sentence of the speech may be said as a word alone ("Bag.", "Oops! Try again."). The
/// voice runs some words of two together ("T shirt"), so those count too.
bool has_a_word_alone(const std::string& speech) {
  std::size_t words = 0;
  for (std::size_t i = 0; i <= speech.size(); ++i) {
    const char c = i < speech.size() ? speech[i] : '.';
    if (c == '.' || c == '?' || c == '!') {
      if (words > 0 && words <= 2) return true;
      words = 0;
    } else if (c != ' ' && (i == 0 || speech[i - 1] == ' ' || speech[i - 1] == '.' ||
                            speech[i - 1] == '?' || speech[i - 1] == '!')) {
      ++words;
    }
  }
  return false;
}

std::string script_fingerprint(const Script& script) {
  std::ostringstream all;
  const auto add = [&](const auto&... values) { ((all << values << '\t'), ...); };
  add(speech_recipe, script.last_pause);
  for (const Line& line : script.lines) {
    const auto& [model, pitch, tempo] = line.utterance.voice;
    add(line.speaker, line.caption, line.utterance.speech, line.pause, line.at.value_or(-1));
    add(model, pitch, tempo);
    if (has_a_word_alone(line.utterance.speech)) add(alone_recipe);
  }
  if (script.sound_file) {
    add(taking_in_recipe, script.sound_file->string(), fs::file_size(*script.sound_file),
        fs::last_write_time(*script.sound_file).time_since_epoch().count());
  }
  if (script.tune) {
    add(script.tune->decibels);
    for (const auto& [start, hertz, ring, brightness, volume] : script.tune->notes) {
      add(start, hertz, ring, brightness, volume);
    }
  }
  return std::to_string(std::hash<std::string>{}(all.str()));
}

/// No longer than a pupil will listen to a call before touching the next one: a longer sound fades
/// out by its end.
Samples shortened(Samples sound) {
  constexpr double longest = 3.5;
  constexpr double fade = 0.4;
  if (seconds_of(sound) <= longest) return sound;
  sound.resize(samples_in(longest));
  const std::size_t fading = samples_in(fade);
  for (std::size_t i = 0; i < fading; ++i) {
    sound[sound.size() - 1 - i] *= static_cast<float>(i) / static_cast<float>(fading);
  }
  return sound;
}

/// A sound file, as loud as speech. It is read from a copy, since sox writes beside what it reads.
Samples taken_in(const fs::path& file) {
  const Scratch scratch;
  fs::copy_file(file, scratch / file.filename());
  return levelled(shortened(trimmed(read_wave(scratch / file.filename(), 1))));
}

void assemble(const Recording& recording, std::span<const Samples> spoken) {
  const Script& script = *recording.script;
  Samples sound = script.tune         ? play(*script.tune)
                  : script.sound_file ? taken_in(*script.sound_file)
                                      : Samples{};
  std::ostringstream captions;
  captions << std::fixed << std::setprecision(3);
  for (std::size_t i = 0; i < spoken.size(); ++i) {
    const Line& line = script.lines[i];
    const double end = seconds_of(sound);
    const double start =
        std::max(end, line.at.value_or(end + line.pause + (i == 0 ? 0 : gap_between_lines)));
    const Samples words = levelled(trimmed(spoken[i]));
    sound.resize(samples_in(start));
    sound.insert(sound.end(), words.begin(), words.end());
    captions << start << '\t' << seconds_of(sound) << '\t' << line.speaker << '\t' << line.caption
             << '\n';
  }
  sound.resize(sound.size() + samples_in(script.last_pause));
  write_file(recording.sound, mp3_of(sound));
  write_file(recording.captions, captions.str());
}

/// Lines that many recordings share ("Listen and say.", "One.") are spoken once in a build: the
/// first batch to need one says it, and the others take its sound, or wait for it. A sound is kept
/// only until the last recording that needs it has it.
class SharedLines {
 public:
  explicit SharedLines(const std::vector<Batch>& batches) {
    std::map<Key, std::size_t> uses;
    for (const Batch& batch : batches) {
      for (const Recording& recording : batch) {
        for (const Line& line : recording.script->lines) ++uses[key_of(line.utterance)];
      }
    }
    for (const auto& [key, count] : uses) {
      if (count > 1) lines_[key].uses_left = count;
    }
  }

  /// As `speak`, with each shared line said by one batch alone.
  std::vector<Samples> speak(const std::vector<Utterance>& utterances) {
    std::vector<Utterance> to_say;
    std::vector<std::size_t> said_here;  // Where in `utterances` each of `to_say` stands.
    std::vector<std::pair<std::size_t, std::promise<Samples>>> promised;
    std::vector<std::pair<std::size_t, std::shared_future<Samples>>> awaited;
    {
      const std::scoped_lock lock(mutex_);
      for (std::size_t i = 0; i < utterances.size(); ++i) {
        const auto shared = lines_.find(key_of(utterances[i]));
        if (shared != lines_.end() && shared->second.sound.valid()) {
          awaited.emplace_back(i, shared->second.sound);
          continue;
        }
        if (shared != lines_.end()) {
          std::promise<Samples>& promise =
              promised.emplace_back(to_say.size(), std::promise<Samples>()).second;
          shared->second.sound = promise.get_future().share();
        }
        to_say.push_back(utterances[i]);
        said_here.push_back(i);
      }
    }
    // Should this throw, the broken promises tell those who wait.
    std::vector<Samples> spoken = content::speak(to_say);
    for (auto& [at, promise] : promised) promise.set_value(spoken[at]);

    std::vector<Samples> sounds(utterances.size());
    for (std::size_t i = 0; i < to_say.size(); ++i) sounds[said_here[i]] = std::move(spoken[i]);
    for (const auto& [i, sound] : awaited) sounds[i] = sound.get();
    const std::scoped_lock lock(mutex_);
    for (const Utterance& utterance : utterances) {
      const auto shared = lines_.find(key_of(utterance));
      if (shared != lines_.end() && --shared->second.uses_left == 0) lines_.erase(shared);
    }
    return sounds;
  }

 private:
  using Key = std::pair<Voice, std::string>;
  static Key key_of(const Utterance& utterance) { return {utterance.voice, utterance.speech}; }
  struct Shared {
    std::size_t uses_left = 0;
    std::shared_future<Samples> sound;  // Once a batch has begun to say it.
  };
  std::mutex mutex_;
  std::map<Key, Shared> lines_;
};

void record(Batch batch, SharedLines& shared) {
  // Another build may have got there in the meantime.
  std::erase_if(batch, std::mem_fn(&Recording::is_made));
  std::vector<Utterance> utterances;
  for (const Recording& recording : batch) {
    for (const Line& line : recording.script->lines) utterances.push_back(line.utterance);
  }
  const std::vector<Samples> sounds = shared.speak(utterances);
  std::span rest(sounds);
  for (const Recording& recording : batch) {
    assemble(recording, rest.first(recording.script->lines.size()));
    rest = rest.subspan(recording.script->lines.size());
  }
}

std::vector<Batch> batches_to_make(const std::vector<Recording>& recordings) {
  std::vector<Batch> batches;
  std::set<fs::path> planned;
  std::size_t lines = lines_in_a_batch;
  for (const Recording& recording : recordings) {
    if (recording.is_made() || !planned.insert(recording.sound).second) continue;
    if (lines >= lines_in_a_batch) {
      batches.emplace_back();
      lines = 0;
    }
    batches.back().push_back(recording);
    lines += recording.script->lines.size();
  }
  // The longest first, so that the workers end nearly together, where the last long batch would
  // leave the others idle. A batch takes about as long as it has letters to say.
  const auto letters = [](const Batch& batch) {
    std::size_t count = 0;
    for (const Recording& recording : batch) {
      for (const Line& line : recording.script->lines) count += line.utterance.speech.size();
    }
    return count;
  };
  std::ranges::stable_sort(batches, std::greater{}, letters);
  return batches;
}

void record_all(const std::vector<Batch>& batches, Report& report, std::ostream& progress) {
  SharedLines shared(batches);
  std::atomic<std::size_t> next = 0;
  std::mutex telling;
  std::size_t done = 0;
  std::optional<std::size_t> told;
  const auto work = [&] {
    for (std::size_t i = next++; i < batches.size(); i = next++) {
      try {
        record(batches[i], shared);
      } catch (const std::exception& error) {
        const std::scoped_lock lock(telling);
        report.add(batches[i].front().script->place,
                   std::string("cannot record this and those that follow: ") + error.what());
      }
      const std::scoped_lock lock(telling);
      const std::size_t percent = 100 * ++done / batches.size() / 5 * 5;
      if (percent == std::exchange(told, percent)) continue;
      progress << "\rRecording: " << percent << (percent == 100 ? "%\n" : "%") << std::flush;
    }
  };
  std::vector<std::jthread> workers(voices_at_once());
  for (std::jthread& worker : workers) worker = std::jthread(work);
}

void check_starts(const Script& script, const std::string& captions, Report& report) {
  std::istringstream rows(captions);
  for (const Line& line : script.lines) {
    std::string row;
    std::getline(rows, row);
    if (line.at && std::stod(row) > *line.at + 0.001) {
      report.add(line.place, "\"at\" is too early: the line before lasts until " +
                                 row.substr(0, row.find('\t')));
    }
  }
}

}  // namespace

void lay_out_recordings(const std::vector<Script>& scripts, const fs::path& cache,
                        const fs::path& app, Report& report, std::ostream& progress) {
  std::vector<Recording> recordings;
  std::vector<std::string> kept;
  for (const Script& script : scripts) {
    if (script.unreadable) {
      kept.push_back(script.name);
      continue;
    }
    const std::string key = script_fingerprint(script);
    recordings.push_back({&script, cache / (key + ".mp3"), cache / (key + ".tsv")});
  }
  record_all(batches_to_make(recordings), report, progress);

  Output sounds(app / "snd");
  Output captions(app / "captions");
  for (const Recording& recording : recordings) {
    if (!recording.is_made()) continue;
    const std::string rows = read_file(recording.captions);
    check_starts(*recording.script, rows, report);
    sounds.write(recording.script->name + ".mp3", read_file(recording.sound));
    captions.write(recording.script->name + ".tsv", rows);
  }
  for (const std::string& name : kept) {
    const fs::path sound = app / "snd" / (name + ".mp3");
    const fs::path rows = app / "captions" / (name + ".tsv");
    if (!fs::exists(sound) || !fs::exists(rows)) continue;
    sounds.write(sound.filename(), read_file(sound));
    captions.write(rows.filename(), read_file(rows));
  }
  sounds.remove_stale();
  captions.remove_stale();
}

}  // namespace tolva::content
