// What a pupil could do with the pointer just now, found from the wiring alone.
#pragma once

#include "playthrough/identity.hpp"
#include "playthrough/sitting.hpp"

namespace tolva::playthrough {

struct Move {
  Key control;
  Key key;  ///< Differs with the drop target, and with the control's circumstances.
  Furniture furniture;
  std::string words;  ///< Such as "btn_1", or "drag_1 to hit_2".
  Stroke stroke;
  bool lands_nowhere = false;  ///< A drag that ends on no target.

  bool is_drag() const { return stroke.size() == 2; }
};

/// The visible clips that wait for a press or a click, on themselves or anywhere.
std::vector<const Clip*> controls_in(const Clip& movie);

/// Pairs of controls, the first of which takes touches on a card of the second, though nothing
/// of its own is drawn there: so a touch meant for the one is answered by the other.
std::vector<std::pair<const Clip*, const Clip*>> touches_taken(
    const std::vector<const Clip*>& controls);

/// The same button may mean something new once its holder has gone on to the next question.
Key circumstances_of(const Clip& control);

/// A click, a drag to each target or a scribble; none if the pointer cannot get at the control.
std::vector<Move> moves_of(const Clip& control);

/// Whether a thing that was dragged along `stroke` has been put in a place of its own.
bool has_snapped(const Clip& item, Point was_at, const Stroke& stroke);

}  // namespace tolva::playthrough
