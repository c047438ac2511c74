/*
 * Fills in a symbol's timeline through chained calls; naming a frame beyond the current length
 * extends it.
 */
#include "timeline/symbol.hpp"

#include "timeline/clip.hpp"

namespace tolva {

Symbol& Symbol::on(int frame, Action step) {
  length = std::max(length, frame);
  actions[frame].push_back(std::move(step));
  return *this;
}

Symbol& Symbol::stop_on(int frame) {
  return on(frame, [](Clip& clip) { clip.stop(); });
}

Symbol& Symbol::label(std::string name, int frame) {
  length = std::max(length, frame);
  // A label given twice keeps the later frame.
  labels.insert_or_assign(std::move(name), frame);
  return *this;
}

}  // namespace tolva
