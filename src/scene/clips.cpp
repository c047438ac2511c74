#include "scene/clips.hpp"

#include <span>

#include "scene/motions.hpp"

namespace tolva::scene {

Piece clip(const Symbol& symbol, const std::string& name, const Piece& content) {
  return clip_at({}, symbol, name, content);
}

Piece clip_at(Point origin, const Symbol& symbol, const std::string& name, const Piece& content) {
  return content.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    Symbol filled = symbol;
    content.place(spot.inside(filled), style, box.moved(origin * -1));
    spot.put(std::move(filled), name, {}, origin);
  });
}

Piece button(const std::string& name, const Piece& face) {
  return clip({.role = Symbol::Role::button}, name, face);
}

Piece moving(const Piece& content, const Motion& motion) {
  return content.placed_by([=](Spot spot, const Style& style, Rect box) {
    spot.arrival.reset();
    auto& placements = spot.holder->placements;
    const std::size_t kept = placements.size();
    content.place(spot, style, box);
    const auto parts = std::span(placements).subspan(kept);
    const auto is_figure = [&](const Placement& part) {
      return part.symbol->role == Symbol::Role::graphic && part.frames == spot.frames;
    };
    // A lone picture that moves already, as a hand that taps, is held in a group that makes the
    // second motion, so that each is seen: one would take the place of the other.
    const bool nests = parts.size() == 1 && is_figure(parts.front()) && parts.front().motion.pose;
    if (!nests && (parts.size() < 2 || !std::ranges::all_of(parts, is_figure))) {
      // Clips and buttons must stay children of their holder, so each moves by itself.
      for (Placement& part : parts) part.motion = motion;
      return;
    }
    Symbol group{.role = Symbol::Role::graphic, .placements{parts.begin(), parts.end()}};
    for (Placement& part : group.placements) part.frames = {};
    placements.resize(kept);
    spot.put(std::move(group), {}, motion);
  });
}

Piece popping(const Piece& content) {
  return moving(content, motions::pop());
}

Piece floating(const Piece& content) {
  return content.placed_by([=](Spot spot, const Style& style, Rect box) {
    ++spot.layer;
    spot.floats = true;
    content.place(spot, style, box);
  });
}

Piece during(const Piece& content, Span frames) {
  return content.placed_by([=](Spot spot, const Style& style, Rect box) {
    // What comes later than its neighbours has nobody to queue behind.
    if (spot.arrival && frames.first > spot.frames.first) spot.arrival = 0;
    spot.frames = spot.frames & frames;
    content.place(spot, style, box);
  });
}

Piece on_frame(const Piece& content, int frame) {
  return during(content, {frame, frame});
}

Piece timed(const Piece& content, int cue, Span frames, const std::string& recording) {
  return content.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    const bool ends = frames.last != Span{}.last;
    const int last_change = ends ? frames.last + 1 : frames.first;
    const bool paced = !recording.empty();
    if (!paced && last_change <= spot.frames.last) {
      return during(content, frames).place(spot, style, box);
    }

    const int start =
        std::clamp(cue, spot.frames.first, std::max(spot.frames.first, spot.frames.last));
    // A clock of its own, which counts on when the holder stops. One paced by the recording
    // waits on its frame 1 for it, and its frame 2 is the one the recording begins on.
    const int skipped = paced ? cue - 2 : start - 1;
    const Span own{frames.first - skipped, ends ? frames.last - skipped : frames.last};
    const Symbol clock{.length = std::max(paced ? 2 : 1, last_change - skipped),
                       .wraps = false,
                       .paced_by = recording};
    during(clip(clock, {}, during(content, own)), {start}).place(spot, style, box);
  });
}

Piece unless_placed(const std::string& name, const Piece& content) {
  return content.placed_by([=](const Spot& spot, const Style& style, Rect box) {
    if (spot.find(name) == nullptr) content.place(spot, style, box);
  });
}

Piece lifted(const Piece& content, int levels) {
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
