#include "playthrough/repeat.hpp"

#include <array>
#include <iomanip>
#include <sstream>

#include "playthrough/identity.hpp"
#include "playthrough/words.hpp"

namespace tolva::playthrough {
namespace {

/// A class needs at least this long to say even one word after the voice...
constexpr double shortest_turn = 1.5;
/// ...and may be this much quicker than the voice was.
constexpr double quicker_by = 0.2;

bool has(const Words& words, std::string_view word) {
  return std::ranges::count(words, word) > 0;
}

/// "Listen and say.", "Repeat.", "Say it after me.": the voice speaks, and then the class. A bare
/// "say", as in "Look and say." or "Say the numbers.", asks the class to speak for itself.
bool asks_after_the_voice(const Words& sentence) {
  return has(sentence, "repeat") || stands_in(words_of("listen and say"), sentence) ||
         (has(sentence, "say") && has(sentence, "after"));
}

/// The class speaks with the voice, or before it: it counts or reads along as each line is
/// marked, says a rhyme with the voice, or says a word before it is heard.
bool speaks_along(const Words& text) {
  static const std::vector<Words> along{words_of("along"),   words_of("first"),
                                        words_of("before"),  words_of("rhyme"),
                                        words_of("with me"), words_of("with the voice")};
  return std::ranges::any_of(along, [&](const Words& words) { return stands_in(words, text); });
}

bool is_shown_in(const std::string& sentence, const std::vector<std::string>& texts) {
  const Words words = words_of(sentence);
  return !words.empty() && std::ranges::any_of(texts, [&](const std::string& text) {
    return stands_in(words, words_of(text));
  });
}

/// When each line that was heard begins and ends on the slide's own clock.
struct Spoken {
  const Line* line;
  const std::string* path;
  double begins;
  double ends;
  bool is_cut;
};

std::vector<Spoken> spoken_in(const Listening& listening,
                              const std::vector<std::vector<Line>>& lines) {
  std::vector<Spoken> spoken;
  for (std::size_t i = 0; i < listening.played.size(); ++i) {
    const Ear::Played& played = listening.played[i];
    for (const Line& line : lines[i]) {
      const double begins = played.start + line.begins;
      if (played.stopped && *played.stopped <= begins) break;
      const double ends = played.start + line.ends;
      spoken.push_back(
          {&line, &played.path, begins, ends, played.stopped && *played.stopped < ends});
    }
  }
  return spoken;
}

}  // namespace

Repeating repeating_asked_by(const std::vector<std::string>& texts) {
  Repeating asked;
  for (const std::string& text : texts) {
    if (speaks_along(words_of(text))) continue;
    for (const std::string& sentence : sentences_of(text)) {
      const Words words = words_of(sentence);
      if (!asks_after_the_voice(words)) continue;
      asked.instructions.push_back(text);
      // "Touch each word, listen and say it.": the voice that comes by itself is not the model.
      asked.after_touches_only = asked.after_touches_only.value_or(true) && has(words, "touch");
      // "Then say it after him.": the answer to a question, which the slide says last.
      asked.last_line_only = asked.last_line_only.value_or(true) && has(words, "it");
      break;
    }
  }
  return asked;
}

std::vector<std::string> repeat_faults(const Said& said, const std::vector<Listening>& heard,
                                       const Lines& lines) {
  std::vector<std::string> own_texts;
  std::ranges::copy_if(said.texts, std::back_inserter(own_texts), [&](const std::string& text) {
    return std::ranges::count(said.bubbles, text) == 0;
  });
  const Repeating asked = repeating_asked_by(own_texts);
  if (asked.instructions.empty()) return {};
  // The models are what the slide shows besides its tasks, in bubbles or on cards: "Look and
  // say." or "Listen." is no line for the class to say again, even where the voice says it.
  static constexpr std::array<std::string_view, 3> tasks{"say", "repeat", "listen"};
  std::vector<std::string> models;
  std::ranges::copy_if(said.texts, std::back_inserter(models), [&](const std::string& text) {
    const Words words = words_of(text);
    return std::ranges::count(said.bubbles, text) > 0 ||
           std::ranges::none_of(tasks, [&](std::string_view task) { return has(words, task); });
  });
  const auto is_model = [&](const Line& line) {
    const auto shown = [&](const std::string& sentence) { return is_shown_in(sentence, models); };
    return std::ranges::any_of(sentences_of(line.words), shown);
  };

  std::vector<std::string> faults;
  for (const Listening& listening : heard) {
    if (asked.after_touches_only.value_or(false) && !listening.follows_touch) continue;
    std::vector<std::vector<Line>> all_lines;
    for (const Ear::Played& played : listening.played) all_lines.push_back(lines(played.path));
    const std::vector<Spoken> spoken = spoken_in(listening, all_lines);
    for (const Spoken& model : spoken) {
      // One cut short is found out as such.
      if (model.is_cut || !is_model(*model.line)) continue;
      // The silence lasts until the voice says anything more, or the slide goes on.
      std::optional<double> next = listening.left_at;
      bool is_last = true;
      for (const Spoken& other : spoken) {
        if (&other == &model || other.begins < model.ends) continue;
        next = std::min(next.value_or(other.begins), other.begins);
        is_last = false;
      }
      if (!next || (asked.last_line_only.value_or(false) && !is_last)) continue;
      const double silence = *next - model.ends;
      const double needed = std::max(model.ends - model.begins, shortest_turn);
      if (silence >= needed - quicker_by) continue;
      std::ostringstream fault;
      fault << std::fixed << std::setprecision(1) << *model.path << " leaves " << silence
            << " s to say " << quoted(model.line->words) << " after the voice, which needs "
            << needed << " s";
      faults.push_back(fault.str());
    }
  }
  return faults;
}

}  // namespace tolva::playthrough
