// Faults of layout: things that collide, leave the stage or are too small to read.
#pragma once

#include "timeline/view.hpp"

namespace tolva::playthrough {

using Sights = std::vector<View::Sight>;

/// What the sight shows.
const Figure& figure_of(const View::Sight& sight);

/// Without those that lie wholly under a figure that covers them.
Sights uncovered(const Sights& sights);

/// Whether it is meant to lie over its neighbours, as a hint or a banner does.
bool floats(const Clip& clip);

/// Only the texts and pictures.
Sights content_among(Sights sights);

/// In words. Give it only what stands still, since things on their way may pass over others.
std::vector<std::string> layout_faults(const Sights& sights);

/// Feedback floats over the slide, but the footer has no room to spare: a banner there that meets
/// other words hides them, or lies hidden under them. Give it all, covered or not.
std::vector<std::string> footer_faults(const Sights& sights);

/// Whether any of them is the lesson itself, as opposed to its heading or its surroundings.
bool fills_the_body(const Sights& sights);

}  // namespace tolva::playthrough
