/*
 * Works a launcher and its stage from lines of text and tells in JSON what came of each. answer
 * splits a line into a command and its argument, and obey makes the matching call. Events that the
 * launcher raises reach record, which adds them to events_; that list belongs to one answer and is
 * emptied before the next command. The launcher and its movie last from one line to the next, so
 * what a command does depends on those before it.
 */
#include "drive/driver.hpp"

#include <sstream>

#include "player/section.hpp"

namespace tolva::drive {
namespace {

/// In the order of Gesture and of Event::Kind.
constexpr std::array gesture_names{"click",   "roll_over",   "roll_out",   "press",
                                   "release", "stage_press", "stage_move", "stage_release"};
// Looked up by the number of the enumerator, so a change to either enum has to be made in its
// array at the same place.
constexpr std::array event_names{"sound", "bound", "stop", "silence", "full_screen", "failed"};

/// Whether the text is exactly these values, which it then fills in.
bool parse(const std::string& text, auto&... values) {
  // Reading up to the end is what refuses leftovers: "3.5" read as one int gives 3 but leaves
  // ".5", so it does not parse.
  std::istringstream words(text);
  return (words >> ... >> values) && (words >> std::ws).eof();
}

Point point_in(const std::string& text) {
  Point point;
  if (!parse(text, point.x, point.y)) throw std::invalid_argument("expected X Y, not " + text);
  return point;
}

int count_in(const std::string& text) {
  int count = 0;
  if (!parse(text, count) || count < 0) throw std::invalid_argument("expected N, not " + text);
  return count;
}

Json gestures_of(const Clip& clip) {
  Json names = Json::array();
  for (const Clip::Wire& wire : clip.wires()) {
    const Json name = gesture_names.at(static_cast<std::size_t>(wire.gesture));
    // A gesture wired more than once is named once, at the place of its first wire.
    if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
  }
  return names;
}

Json tree_of(const Clip& clip) {
  const Symbol& symbol = clip.symbol();
  const Rect box = clip.box();
  Json node{{"id", clip.id()},
            {"name", clip.name()},
            {"class", symbol.class_name},
            {"visible", clip.visible()},
            {"box", {box.x, box.y, box.width, box.height}},
            {"wired", gestures_of(clip)}};
  if (symbol.role == Symbol::Role::clip) {
    node["frame"] = clip.frame();
    node["playing"] = clip.playing();
  }
  if (symbol.figure && !symbol.figure->text.empty()) node["text"] = symbol.figure->text;
  if (symbol.figure && !symbol.figure->picture.empty()) node["picture"] = symbol.figure->picture;
  if (const auto* index = clip.recall<SlideIndex>()) {
    node["slide_jamping"] = static_cast<int>(index->slide_jamping);
  }
  // An ordered_json object keeps its members in a vector, so adding another key to node after this
  // could leave the reference dangling.
  Json& children = node["children"] = Json::array();
  for (const auto& child : clip.children()) children.push_back(tree_of(*child));
  return node;
}

}  // namespace

Driver::Driver(const std::filesystem::path& application_folder)
    : folder_(application_folder), canvas_(folder_, 1920, 1080), speaker_(folder_) {
  // The callback holds this, so the driver must stay where it was built. launcher_ is declared
  // last and so destroyed first, while the canvas and speaker given to it still exist.
  launcher_ = std::make_unique<Launcher>(folder_, canvas_, speaker_,
                                         [this](const Event& event) { record(event); });
}

Json Driver::answer(const std::string& line) {
  std::istringstream words(line);
  std::string command;
  std::string rest;
  std::getline(words >> command >> std::ws, rest);
  // Blanks within the argument stay, so a file name may hold them. If nothing but blanks is left,
  // npos + 1 is 0 and all of it is erased.
  rest.erase(rest.find_last_not_of(" \t\r") + 1);

  events_.clear();
  Json answer = Json::object();
  try {
    answer.update(obey(command, rest));
  } catch (const std::exception& error) {
    // Events recorded before the throw stay in the list, ahead of this one.
    record({Event::Kind::failed, error.what()});
  }
  answer["events"] = events_;
  return answer;
}

Json Driver::obey(const std::string& command, const std::string& rest) {
  Stage& stage = launcher_->stage();
  // An "open" with no argument falls through to the last branch and is refused like an unknown
  // command.
  if (command == "open" && !rest.empty()) {
    launcher_->open(rest);
  } else if (command == "tick") {
    for (int left = count_in(rest); left > 0; --left) stage.tick();
  } else if (command == "move") {
    stage.move(point_in(rest));
  } else if (command == "press") {
    stage.press(point_in(rest));
  } else if (command == "release") {
    stage.release(point_in(rest));
  } else if (command == "jump") {
    jump(rest);
  } else if (command == "shot") {
    shoot(rest);
  } else if (command == "at") {
    const Clip* target = stage.target_at(point_in(rest));
    return {{"id", target != nullptr ? Json(target->id()) : Json()}};
  } else if (command == "tree") {
    const Clip* movie = launcher_->movie();
    return {{"tree", movie != nullptr ? tree_of(*movie) : Json()}};
  } else {
    throw std::invalid_argument("cannot understand the command " + command);
  }
  return Json::object();
}

void Driver::jump(const std::string& destination) {
  Clip* movie = launcher_->movie();
  if (movie == nullptr) throw std::invalid_argument("no movie is open");
  int frame = 0;
  // "12" is a frame number, while "12a" or "intro" is passed on as text.
  const Destination to = parse(destination, frame) ? Destination(frame) : Destination(destination);
  launcher_->stage().perform([&] { movie->jump_and_play(to); });
}

void Driver::shoot(const std::string& file) {
  View view;
  view.update(launcher_->stage());
  canvas_.repaint(view);
  canvas_.write_png(file);
}

void Driver::record(const Event& event) {
  // launcher_ is null until the constructor has assigned it, so an event raised while the launcher
  // is being built gets frame 0, as does one with no movie open.
  const Clip* movie = launcher_ ? launcher_->movie() : nullptr;
  // These two kinds carry true in place of the detail, as in {"frame": 12, "silence": true}.
  const bool is_flag = event.kind == Event::Kind::silence || event.kind == Event::Kind::full_screen;
  events_.push_back({{"frame", movie != nullptr ? movie->frame() : 0},
                     {event_names.at(static_cast<std::size_t>(event.kind)),
                      is_flag ? Json(true) : Json(event.detail)}});
}

}  // namespace tolva::drive
