/*
 * Turns the words of a movie file into Actions, and builds the same Actions for code that calls
 * `act` directly. Words are parsed once, when the file is read, so a statement that cannot be
 * understood fails there with its line. The way to a clip stays text inside the Action and is
 * followed at each run, from whichever clip the Action is given.
 */
#include "movie/statements.hpp"

#include <sstream>
#include <utility>

namespace tolva {

namespace {

/// The first step of `way`, and what is left of it after that.
std::pair<std::string_view, std::string_view> first_step(std::string_view way) {
  const std::string_view step = way.substr(0, way.find('.'));
  // "parent.blink" splits into "parent" and "blink". For plain "blink" the step is the whole way,
  // and min() holds the start at 5 instead of 6, since substr throws beyond the end.
  return {step, way.substr(std::min(step.size() + 1, way.size()))};
}

}  // namespace

Clip& relative(Clip& self, std::string_view way) {
  if (way.empty()) return self;
  const auto [step, rest] = first_step(way);
  // `parent` and `root` are tested first, so a child with such a name cannot be reached by it.
  Clip& next = step == "parent" ? self.parent() : step == "root" ? self.root() : self.child(step);
  return relative(next, rest);
}

Clip* reach(Clip& self, std::string_view way) {
  if (way.empty()) return &self;
  const auto [step, rest] = first_step(way);
  // A movie's main timeline has no parent: ways never lead out of their own movie.
  Clip* next = step == "parent" ? (self.is_movie() ? nullptr : self.holder())
               : step == "root" ? &self.root()
                                : self.find(step);
  return next != nullptr ? reach(*next, rest) : nullptr;
}

namespace act {

Action stop(std::string who) {
  // The Action owns its copy of `who`, so it can outlast the caller's. An empty `who` is the clip
  // itself.
  return [who = std::move(who)](Clip& self) { relative(self, who).stop(); };
}

Action play(std::string who) {
  return [who = std::move(who)](Clip& self) { relative(self, who).play(); };
}

Action show(std::string who) {
  return [who = std::move(who)](Clip& self) { relative(self, who).show(); };
}

Action hide(std::string who) {
  return [who = std::move(who)](Clip& self) { relative(self, who).hide(); };
}

Action jump(std::string who, Destination destination) {
  return [who = std::move(who), to = std::move(destination)](Clip& self) {
    relative(self, who).jump_and_play(to);
  };
}

Action hold(std::string who, Destination destination) {
  return [who = std::move(who), to = std::move(destination)](Clip& self) {
    relative(self, who).jump_and_stop(to);
  };
}

Action start(std::string who) {
  // Playing begins at frame 2, so frame 1 is passed over.
  return jump(std::move(who), 2);
}

Action say(std::string recording) {
  return [path = std::move(recording)](Clip& self) { self.stage().play_sound(path); };
}

Action silence() {
  return [](Clip& self) { self.stage().silence(); };
}

Action on_click(std::string button, std::string name, Action does) {
  return [button = std::move(button), name = std::move(name), does = std::move(does)](Clip& self) {
    // Running this Action only hands `does` to the clip; it does not carry it out.
    self.on_click(button, name, does);
  };
}

Action all(std::vector<Action> steps) {
  return [steps = std::move(steps)](Clip& self) {
    for (const Action& step : steps) step(self);
  };
}

}  // namespace act

namespace {

Action read_statement(const Node& node, const Context& context) {
  const std::string statement = node.text();
  if (statement == "silence") return act::silence();
  if (statement == "full screen") return [](Clip& self) { self.stage().request_full_screen(); };
  // Handled before the split into words, so a recording's name may hold spaces.
  if (statement.starts_with("say ")) {
    return act::say(context.recording(statement.substr(4), node));
  }

  std::istringstream words(statement);
  std::string verb;
  std::string who;
  std::string link;
  words >> verb >> who;
  if (who == "to" || who == "at") {
    // In "jump to 5" the second word is the link and no clip is named: the swap leaves `who`
    // empty, meaning the clip itself. In "jump door to 5" it is already the name.
    who.swap(link);
  } else {
    words >> link;
  }
  if (link.empty()) {
    if (verb == "stop") return act::stop(who);
    if (verb == "play") return act::play(who);
    if (verb == "show") return act::show(who);
    if (verb == "hide") return act::hide(who);
    if (verb == "step") return [who](Clip& self) { relative(self, who).next_frame(); };
  } else if (verb == "place" && link == "at") {
    if (Point at; words >> at.x >> at.y) {
      return [who, at](Clip& self) { relative(self, who).move_to(at); };
    }
  } else if (std::string frame; words >> frame && words.eof()) {
    // eof() holds only if the frame ended the statement: "jump door to 5 6" still has " 6" left
    // and is refused below.
    const Destination destination = context.destination(frame, node.line());
    if (verb == "jump" && link == "to") return act::jump(who, destination);
    if (verb == "hold" && link == "at") return act::hold(who, destination);
  }
  node.fail("cannot understand \"" + statement + "\"");
}

}  // namespace

Action read_statements(const Node& node, const Context& context) {
  std::vector<Action> steps;
  // An absent node or `none` has no items, which gives an Action without steps.
  for (const Node& statement : node.items()) steps.push_back(read_statement(statement, context));
  return act::all(std::move(steps));
}

}  // namespace tolva
