// What a frame or a click can do, both for kinds to use and for movie files to spell out:
//
//   stop [WHO]    play [WHO]    show WHO    hide WHO    step [WHO]    place WHO at X Y
//   jump [WHO] to FRAME  (and play)    hold [WHO] at FRAME  (and stop)
//   say RECORDING    silence    full screen
//
// WHO is a child's name, `parent`, `root`, or a way there such as `parent.blink`.
#pragma once

#include "movie/context.hpp"
#include "timeline/stage.hpp"

namespace tolva {

/// The clip that a way such as "parent.blink" leads to from `self`. Throws a Fault if none.
Clip& relative(Clip& self, std::string_view way);
/// The same, or nullptr where a step of the way is missing; it runs no clip's first frame.
Clip* reach(Clip& self, std::string_view way);

namespace act {

Action stop(std::string who = {});
Action play(std::string who = {});
Action show(std::string who);
Action hide(std::string who);
Action jump(std::string who, Destination destination);
Action hold(std::string who, Destination destination);
/// Starts a waiting clip.
Action start(std::string who);
Action say(std::string recording);
Action silence();
/// Wires a child's click to `does`. Under the same `name`, that is done only once.
Action on_click(std::string button, std::string name, Action does);
/// One after another, until one fails.
Action all(std::vector<Action> steps);

}  // namespace act

/// One statement, or a list of them. An absent node does nothing.
Action read_statements(const Node& node, const Context& context);

}  // namespace tolva
