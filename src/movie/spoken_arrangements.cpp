#include "movie/spoken_arrangements.hpp"

#include <algorithm>
#include <cctype>
#include <string>

#include "scene/layout.hpp"
#include "scene/pictures.hpp"
#include "scene/scenery.hpp"
#include "scene/text.hpp"

namespace tolva {
namespace {

using scene::Lines;
using scene::Piece;

/// Frames for a class to read a line aloud that nobody speaks: three and a half seconds at the
/// least, for a pupil to find the line and begin, and longer as the line is.
int reading_time(const std::string& words) {
  return std::max(84, 36 + 2 * static_cast<int>(std::min<std::size_t>(words.size(), 200)));
}

/// The words alone, as a listener hears them: without the stars that pick a word out, capitals,
/// marks or spaces. A sentence that the class is to correct, "i have a pen a pencil and a book",
/// is heard as the voice says it.
std::string as_heard(const std::string& words) {
  std::string heard;
  for (const char c : words) {
    if (std::isalnum(static_cast<unsigned char>(c))) {
      heard += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
  }
  return heard;
}

/// Lines that nobody speaks come one after another, as fast as a class reads them aloud, and after
/// those of a conversation beside them, which the class reads first. Where the voice says
/// something else first, such as the task, they wait until it has said it. A line
/// that the voice says, if only in other capitals and marks, comes as it is said: not before, or
/// the class would read it instead of saying the line before after the voice.
Lines written_lines(const Node& list, const Context& context) {
  const std::vector<Node> items = list.items();
  std::vector<std::pair<std::string, std::string>> written;
  for (const Node& item : items) {
    const std::vector<Node> said = item.is_map() ? item.entries() : std::vector{item};
    if (said.size() != 1) item.fail("expected one speaker and their words");
    written.emplace_back(item.is_map() ? said.front().key() : "", said.front().text());
  }
  const Lines& speech = context.speech();
  const auto is_spoken = [&](const auto& line) {
    return std::ranges::any_of(speech, [&](const scene::Line& spoken) {
      return as_heard(spoken.words) == as_heard(line.second);
    });
  };
  const int first_frame = context.first_frame();
  int frame = std::max(first_frame + 6, context.read_aloud_until());
  if (!speech.empty() && std::ranges::none_of(written, is_spoken)) {
    frame = std::max(frame, speech.back().frames.last + 6);
  }
  Lines lines;
  auto unsaid = speech.begin();  // The first spoken line that no written one has taken yet.
  for (const auto& [speaker, words] : written) {
    const std::string heard = as_heard(words);
    const auto said = std::find_if(unsaid, speech.end(), [&heard](const scene::Line& spoken) {
      return as_heard(spoken.words) == heard;
    });
    if (said != speech.end()) {
      lines.push_back({speaker, words, said->cue, said->frames, said->recording});
      unsaid = said + 1;
      frame = std::max(frame, said->frames.last + 1);
      continue;
    }
    const int length = reading_time(words);
    lines.push_back({speaker, words, first_frame + 1, {frame, frame + length}});
    frame += length + 1;
  }
  context.read_aloud_until(frame);
  return lines;
}

/// All that is spoken, the lines from one number to another, or lines written out in the file.
Lines chosen_lines(const Node& choice, const Context& context) {
  const Lines& speech = context.speech();
  if (!choice || choice.is("all")) return speech;
  const std::vector<Node> items = choice.items();
  const auto is_number = [](const Node& item) {
    return item.is_text() && item.text().find_first_not_of("0123456789") == std::string::npos;
  };
  if (items.empty() || !std::ranges::all_of(items, is_number)) {
    return written_lines(choice, context);
  }
  const Span range = choice.span();
  if (context.spoken_line(range.last, choice) == nullptr) return {};
  return {speech.begin() + range.first - 1, speech.begin() + range.last};
}

/// The name under a speaker's face: the one that `names:` gives, or the speaker's own.
std::string name_of(const std::string& speaker, const Node& names) {
  if (names.is_map() && names.has(speaker)) return names[speaker].text();
  std::string name = speaker;
  if (!name.empty()) name[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(name[0])));
  return name;
}

}  // namespace

scene::Backdrop read_backdrop(const Node& name) {
  using enum scene::Backdrop;
  return name.choice<scene::Backdrop>({{"outdoors", outdoors},
                                       {"indoors", indoors},
                                       {"desk", desk},
                                       {"water", water},
                                       {"night", night},
                                       {"plain", plain},
                                       {"none", none}});
}

Piece read_dialogue(const Node& node, const Context& context) {
  std::vector<scene::Person> people;
  for (const Node& person : node["dialogue"].items()) {
    if (!person.is_map()) {
      people.push_back({person.text(), scene::picture(context.picture(person)),
                        context.is_child(person.text())});
      continue;
    }
    const std::string who = person["who"].text();
    const bool child = context.is_child(who) ||
                       (person.has("picture") && context.is_child(person["picture"].text()));
    people.push_back({who, context.thing(person), child});
  }
  if (people.empty()) node["dialogue"].fail("expected the people who speak");
  scene::Pieces props;
  for (const Node& prop : node["props"].items()) {
    props.push_back(prop.is("none")  ? Piece{}
                    : prop.is_text() ? scene::picture(context.picture(prop))
                                     : context.thing(prop));
  }
  return scene::dialogue(people, chosen_lines(node["lines"], context),
                         read_backdrop(node["backdrop"]), std::move(props));
}

Piece read_conversation(const Node& node, const Context& context) {
  const Node lines = node["conversation"];
  // With `names:`, each face has its speaker's name under it, so that a class reading the parts
  // knows whose line is whose.
  const Node names = node["names"];
  const bool named = names.is_map() || names.flag(false);
  return scene::conversation(chosen_lines(lines, context), [&](const std::string& speaker) {
    const Piece face = scene::picture(context.picture(speaker, lines));
    if (!named) return face;
    return scene::column({face, scene::zoomed(scene::text(name_of(speaker, names)), 0.5)}, 2);
  });
}

Piece read_reading(const Node& node, const Context& context) {
  return scene::reading(chosen_lines(node["reading"], context));
}

}  // namespace tolva
