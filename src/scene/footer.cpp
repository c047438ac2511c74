#include "scene/footer.hpp"

#include "scene/cards.hpp"
#include "scene/clips.hpp"
#include "scene/feedback.hpp"
#include "scene/layout.hpp"
#include "timeline/clip.hpp"

namespace tolva::scene {

Piece note(const Piece& words) {
  Symbol symbol;
  symbol.on(1, [](Clip& self) {
    self.memory<FooterNote>();
    make_way_in_footer(self);
  });
  return clip(symbol, {}, pinned(layers({plate(cream_finish), words}), theme::note));
}

Piece note_until_done(const Piece& note, const Piece& done) {
  Symbol task;
  task.on(1, [](Clip& self) { self.memory<TaskNote>(); });
  // It waits on frame 1 until the exercise is finished, and then plays on for as long as the
  // praise is to be read.
  Symbol holder{.length = done_after + 1};
  holder.stop_on(1).stop_on(holder.length);
  holder.on(1, [leads_on = static_cast<bool>(done)](Clip& self) {
    self.memory<NoteUntilDone>() = {leads_on};
    make_way_in_footer(self);
  });
  // The task goes at once, and what comes in its place once the praise has been read.
  holder.on(2, make_way_in_footer).on(holder.length, make_way_in_footer);
  return clip(holder, {}, layers({clip(task, {}, note), done}));
}

Symbol& leading_notes(Symbol& holder, Span frames) {
  holder.on(frames.first, [frames](Clip& self) {
    self.memory<LeadingNotes>() = {frames};
    make_way_in_footer(self);
  });
  // Its notes have gone by then, and the others come back.
  return holder.on(frames.last + 1, make_way_in_footer);
}

Piece in_footer(const Piece& key, double x, double width) {
  return pinned(key, {x, theme::footer.y + 2, width, theme::footer.height - 4});
}

Piece tool(const std::string& name, const Piece& face, int place) {
  return in_footer(button(name, key(face)), theme::footer.x + 84 * place, 74);
}

}  // namespace tolva::scene
