#include "playthrough/said.hpp"

#include <charconv>

#include "playthrough/identity.hpp"
#include "playthrough/words.hpp"
#include "scene/theme.hpp"
#include "timeline/blank_painter.hpp"

namespace tolva::playthrough {
namespace {

/// Takes note of the colours and shapes that a drawing is made of.
class BubbleSketch : public BlankPainter {
 public:
  bool fills_with(Colour colour) const { return fills_.contains(colour.rgb); }
  bool has_tail() const { return has_tail_; }

  void fill(const Path& path, Colour colour) override {
    if (!path.steps.empty()) fills_.insert(colour.rgb);
  }
  void stroke(const Path& path, const Pen& pen) override {
    // A bubble points at its speaker with two strokes that meet.
    using enum Path::Verb;
    const std::array tail{move, line, line};
    if (pen.colour.rgb == theme::edge.rgb &&
        std::ranges::equal(path.steps, tail, {}, &Path::Step::verb)) {
      has_tail_ = true;
    }
  }

 private:
  std::set<std::uint32_t> fills_;
  bool has_tail_ = false;
};

BubbleSketch sketch_of(const View::Sight& sight) {
  BubbleSketch sketch;
  const Figure& figure = figure_of(sight);
  if (figure.draw && figure.text.empty() && figure.picture.empty()) {
    figure.draw(sketch, {*sight.clip, sight.mood, sight.progress});
  }
  return sketch;
}

bool is_bubble(const View::Sight& sight) {
  const BubbleSketch sketch = sketch_of(sight);
  return sketch.has_tail() && sketch.fills_with(theme::white);
}

bool is_lesson(const View::Sight& sight) {
  return furniture_of(*sight.clip) == Furniture::none;
}

void add_once(std::vector<std::string>& texts, const std::string& text) {
  if (std::ranges::count(texts, text) == 0) texts.push_back(text);
}

/// All the words of all these texts, one after another.
Words run_of(const std::vector<std::string>& texts) {
  Words run;
  for (const std::string& text : texts) std::ranges::move(words_of(text), std::back_inserter(run));
  return run;
}

std::optional<int> number_in(const std::string& word) {
  int number = 0;
  const char* end = word.data() + word.size();
  if (std::from_chars(word.data(), end, number).ptr == end) return number;
  return std::nullopt;
}

/// Whether `word` names one or more of `thing`, as "mangoes" does "mango".
bool names(const std::string& word, const std::string& thing) {
  return word == thing || word == thing + "s" || word == thing + "es";
}

/// Counting aloud as a picture shows the things counted: "One. Two. Three." beside three mangoes
/// and a 3, "Two mangoes." or "Two biscuits." beside a 2, or "Four tens and one." beside a 41.
bool is_counted(const Words& sentence, const Said& said, const Words& run) {
  static const std::set<std::string> counting_words{"and", "tens", "ones"};
  int largest = -1;
  for (const std::string& word : run) largest = std::max(largest, number_in(word).value_or(-1));
  std::vector<std::string> things;
  for (const std::string& picture : said.pictures) {
    std::ranges::move(words_of(picture), std::back_inserter(things));
  }
  int unnamed = 0;
  const bool counts = std::ranges::all_of(sentence, [&](const std::string& word) {
    if (const auto number = number_in(word)) return *number <= largest;
    const auto is_named = [&](const std::string& thing) { return names(word, thing); };
    if (!counting_words.contains(word) && !std::ranges::any_of(things, is_named)) ++unnamed;
    return true;
  });
  // What is counted may be drawn under another name, or many times over in one drawing.
  return counts && (unnamed == 0 || (unnamed == 1 && sentence.size() == 2));
}

/// A word said alone may be shown by its first three letters or more, as "Jan" shows "January."
bool is_abbreviated(const Words& sentence, const Words& run) {
  return sentence.size() == 1 && std::ranges::any_of(run, [&](const std::string& word) {
           return word.size() >= 3 && sentence.front().starts_with(word);
         });
}

bool is_shown(const Words& sentence, const Said& said, const Words& run) {
  const auto holds = [&](const std::string& text) { return stands_in(sentence, words_of(text)); };
  return std::ranges::any_of(said.texts, holds) || stands_in(sentence, run) ||
         is_counted(sentence, said, run) || is_abbreviated(sentence, run);
}

/// Without the words that join it to the sentence before, as "Then" does in "Then write it.".
Words unjoined(Words words) {
  static const std::set<std::string> joining{"and", "then", "now"};
  const auto first = std::ranges::find_if_not(
      words, [](const std::string& word) { return joining.contains(word); });
  if (first != words.end()) words.erase(words.begin(), first);
  return words;
}

/// What the recordings say, each as one run of words and sentence by sentence.
struct Heard {
  std::vector<Words> recordings;
  std::vector<Words> sentences;

  Heard(const std::set<std::string>& paths, const Captions& captions) {
    for (const std::string& path : paths) {
      recordings.push_back(run_of(captions(path)));
      for (const std::string& line : captions(path)) {
        for (const std::string& sentence : sentences_of(line)) {
          sentences.push_back(unjoined(words_of(sentence)));
        }
      }
    }
  }
};

/// A heading that the voice reads out, as a sentence of its own, gives the task as it is said,
/// so the voice says all of it: what it leaves unsaid belongs in the note. These are the sentences
/// that it leaves unsaid. A heading that the voice does not read, as one over a story that it
/// tells, or one that merely shares some words with what it says, is left alone.
std::vector<std::string> unsaid_in(const std::string& heading, const Heard& heard) {
  std::vector<std::string> unsaid;
  bool is_read_out = false;
  for (const std::string& sentence : sentences_of(heading)) {
    const Words words = unjoined(words_of(sentence));
    if (std::ranges::count(heard.sentences, words) > 0) is_read_out = true;
    const auto says = [&](const Words& recording) { return stands_in(words, recording); };
    if (!std::ranges::any_of(heard.recordings, says)) unsaid.push_back(sentence);
  }
  if (!is_read_out) unsaid.clear();
  return unsaid;
}

std::string without_leading_space(const std::string& text) {
  const auto first = text.find_first_not_of(" \n");
  return first == std::string::npos ? "" : text.substr(first);
}

}  // namespace

void Said::note(const Sights& sights) {
  std::vector<Rect> bubble_boxes;
  for (const View::Sight& sight : sights) {
    if (!is_lesson(sight) || !figure_of(sight).draw) continue;
    if (is_bubble(sight)) bubble_boxes.push_back(sight.box);
    if (!figure_of(sight).picture.empty()) pictures.insert(figure_of(sight).picture);
    const std::string& text = figure_of(sight).text;
    if (text.empty()) continue;
    add_once(texts, text);
    if (theme::heading.contains(sight.box.centre())) add_once(headings, text);
    // A bubble lies beneath its words, so it has been seen already.
    const auto holds = [&](Rect box) { return box.contains(sight.box.centre()); };
    if (std::ranges::any_of(bubble_boxes, holds)) add_once(bubbles, text);
  }
}

std::vector<std::string> speech_faults(const Said& said, const Captions& captions) {
  std::vector<std::string> faults;
  for (const std::string& text : said.texts) {
    if (says_click(text)) faults.push_back("shows \"click\": " + quoted(text));
  }

  Words heard;
  for (const std::string& recording : said.heard) {
    std::ranges::move(run_of(captions(recording)), std::back_inserter(heard));
  }
  for (const std::string& text : said.bubbles) {
    // One with a gap, as in "My name is ____.", is for the pupils to say for themselves.
    if (text.find("__") != std::string::npos) continue;
    if (!stands_in(words_of(text), heard)) {
      faults.push_back(quoted(text) + " is in a bubble, but no recording on the slide says it");
    }
  }

  const Heard recordings(said.heard, captions);
  for (const std::string& heading : said.headings) {
    for (const std::string& sentence : unsaid_in(heading, recordings)) {
      faults.push_back("the voice reads out the heading " + quoted(heading) + ", but never says " +
                       quoted(without_leading_space(sentence)));
    }
  }

  const Words run = run_of(said.texts);
  for (const std::string& cue : said.cues) {
    for (const std::string& line : captions(cue)) {
      for (const std::string& sentence : sentences_of(line)) {
        if (is_shown(words_of(sentence), said, run)) continue;
        faults.push_back(cue + " says " + quoted(without_leading_space(sentence)) +
                         ", which the slide does not show");
      }
    }
  }
  return faults;
}

bool is_wrong_mark(const View::Sight& sight) {
  const Figure& figure = figure_of(sight);
  if (!figure.text.empty()) return words_of(figure.text) == Words{"try", "again"};
  return sketch_of(sight).fills_with(theme::wrong);
}

bool is_praise(const View::Sight& sight) {
  const Figure& figure = figure_of(sight);
  if (!figure.text.empty()) return words_of(figure.text) == Words{"well", "done"};
  return sketch_of(sight).fills_with(theme::right);
}

}  // namespace tolva::playthrough
