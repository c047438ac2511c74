#include "scene/clips.hpp"

#include "scene/motions.hpp"

namespace tolva::scene {

Piece clip(Symbol symbol, std::string name, Piece content) {
  return clip_at({}, std::move(symbol), std::move(name), std::move(content));
}

Piece clip_at(Point origin, Symbol symbol, std::string name, Piece content) {
  return content.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    Symbol filled = symbol;
    content.place(spot.inside(filled), style, box.moved(origin * -1));
    spot.put(std::move(filled), name, {}, origin);
  });
}

Piece button(std::string name, Piece face) {
  return clip({.role = Symbol::Role::button}, std::move(name), std::move(face));
}

Piece moving(Piece content, Motion motion) {
  return content.placed_by([=](Spot spot, const Style& style, Rect box) {
    spot.arrival.reset();
    auto& placements = spot.holder->placements;
    const auto kept = static_cast<std::ptrdiff_t>(placements.size());
    content.place(spot, style, box);
    const auto parts = std::ranges::subrange(placements.begin() + kept, placements.end());
    const auto is_figure = [&](const Placement& part) {
      return part.symbol->role == Symbol::Role::graphic && part.frames == spot.frames;
    };
    if (parts.size() < 2 || !std::ranges::all_of(parts, is_figure)) {
      // Clips and buttons must stay children of their holder, so each moves by itself.
      for (Placement& part : parts) part.motion = motion;
      return;
    }
    Symbol group{.role = Symbol::Role::graphic, .placements{parts.begin(), parts.end()}};
    for (Placement& part : group.placements) part.frames = {};
    placements.erase(parts.begin(), parts.end());
    spot.put(std::move(group), {}, motion);
  });
}

Piece popping(Piece content) {
  return moving(std::move(content), motions::pop());
}

Piece floating(Piece content) {
  return content.placed_by([=](Spot spot, const Style& style, Rect box) {
    ++spot.layer;
    spot.floats = true;
    content.place(spot, style, box);
  });
}

Piece during(Piece content, Span frames) {
  return content.placed_by([=](Spot spot, const Style& style, Rect box) {
    // What comes later than its neighbours has nobody to queue behind.
    if (spot.arrival && frames.first > spot.frames.first) spot.arrival = 0;
    spot.frames = spot.frames & frames;
    content.place(spot, style, box);
  });
}

Piece on_frame(Piece content, int frame) {
  return during(std::move(content), {frame, frame});
}

Piece timed(Piece content, int cue, Span frames) {
  return content.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    const bool ends = frames.last != Span{}.last;
    const int last_change = ends ? frames.last + 1 : frames.first;
    if (last_change <= spot.frames.last) return during(content, frames).place(spot, style, box);

    const int start =
        std::clamp(cue, spot.frames.first, std::max(spot.frames.first, spot.frames.last));
    const int skipped = start - 1;
    const Span own{frames.first - skipped, ends ? frames.last - skipped : frames.last};
    const Symbol clock{.length = std::max(1, last_change - skipped), .wraps = false};
    during(clip(clock, {}, during(content, own)), {start}).place(spot, style, box);
  });
}

Piece unless_placed(std::string name, Piece content) {
  return content.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    if (spot.find(name) == nullptr) content.place(spot, style, box);
  });
}

Piece lifted(Piece content, int levels) {
  return content.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    const Spot* out = &spot;
    // The outermost spot is the stage, which holds nothing but the main timeline.
    for (int left = levels; left != 0 && out->outer != nullptr && out->outer->outer != nullptr;
         --left) {
      out = out->outer;
    }
    Spot above = *out;
    above.layer += 1;  // The holder that it comes from is put there after it.
    content.place(above, style, box);
  });
}

}  // namespace tolva::scene
