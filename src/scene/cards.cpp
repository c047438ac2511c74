#include "scene/cards.hpp"

#include <string>

#include "scene/layout.hpp"
#include "scene/text.hpp"

namespace tolva::scene {
namespace {

constexpr double key_depth = 4;

std::string name_of(Colour colour) {
  return std::to_string(colour.rgb) + "/" + std::to_string(colour.opacity);
}

void draw_plate(Painter& painter, Rect box, Finish finish) {
  const std::string key = "plate " + name_of(finish.fill) + " " + name_of(finish.outline) + " " +
                          std::to_string(finish.radius);
  draw_kept(painter, key, box, [&](Painter& on) {
    const Path outline = Path::rounded(box, finish.radius);
    on.fill(outline, finish.fill);
    on.stroke(outline, {finish.outline, 1.5});
  });
}

void draw_key(Painter& painter, Rect box, Mood mood, bool rim) {
  if (mood == Mood::asleep) return draw_plate(painter, box, plain_finish);
  const std::string key = "key " + std::to_string(static_cast<int>(mood)) + (rim ? " rim" : "");
  draw_kept(painter, key, box, [&](Painter& on) {
    const double sunk = mood == Mood::pressed ? key_depth : 0;
    const Rect top{box.x, box.y + sunk, box.width, box.height - key_depth};
    on.fill(Path::rounded(box, theme::corner), theme::dark_yellow);
    on.fill(Path::rounded(top, theme::corner), key_colour(mood));
    if (rim) on.fill(Path::rounded(top.inset(5), theme::corner - 5), theme::white);
  });
}

/// Keys, answers and gaps take turns in one place, so all three leave the same margins.
/// `content` centred on `face`, which is at least `least_ems` of the type wide, so that a key
/// for one letter is still a key to touch.
Piece on_face(const Piece& face, const Piece& content, double least_ems = 2.2) {
  const Piece centre = styled(content, [](Style& style) { style.left = false; });
  const bool pictorial = content.traits().pictorial;
  const Piece padding = padded(centre, pictorial ? 12 : 14, pictorial ? 12 : 5);
  const auto least = [least_ems](const Style& style, double) {
    return Size{style.type * least_ems, 46};
  };
  return layers({face, Piece(least, nullptr), padding});
}

Piece key_in_mood(const Piece& content, Mood (*mood_of)(const Look&), const Piece& over = {}) {
  const bool rim = content.traits().pictorial;
  const auto draw = [=](Painter& painter, const Look& look, Rect box) {
    draw_key(painter, box, mood_of(look), rim);
  };
  const Piece face = opaque(draw, theme::corner);
  return on_face(over ? layers({face, over}) : face, bold(content));
}

}  // namespace

Piece plate(Finish finish) {
  return opaque([=](Painter& painter, const Look&, Rect box) { draw_plate(painter, box, finish); },
                finish.radius);
}

Piece ring(Pen pen, double inset, double radius) {
  return drawn([=](Painter& painter, const Look&, Rect box) {
    const std::string key = "ring " + name_of(pen.colour) + " " + std::to_string(pen.width) + " " +
                            std::to_string(pen.dash) + " " + std::to_string(inset) + " " +
                            std::to_string(radius);
    draw_kept(painter, key, box,
              [&](Painter& on) { on.stroke(Path::rounded(box.inset(inset), radius), pen); });
  });
}

constexpr double card_padding = 12;

Piece card(Piece content, Finish finish) {
  const Traits traits = content.traits() | Traits{.widens = true};
  const bool fills = content.traits().widens || content.traits().grows;
  content = content.placed_by([content, fills](const Spot& spot, const Style& style, Rect box) {
    Rect own = box;
    if (!fills) {
      own = Rect::around(box.centre(), content.measure(style, box.width + 0.25));
      if (style.left) own.x = box.x;
      // A text to read, in a card as tall as a longer one beside it, begins at the top as that
      // does.
      if (content.traits().reads) own.y = box.y;
    }
    // In a cell of a grid it is as tall as what the tallest card of the grid holds.
    Style inside = style;
    if (style.spread_over > 0) {
      inside.spread_over = std::min(box.height, style.spread_over - 2 * card_padding);
      if (content.traits().reads) {
        // A text to read begins where those in the cards beside it do.
        own.y = box.centre().y - inside.spread_over / 2;
      } else if (!fills) {
        own = {own.x, box.centre().y - inside.spread_over / 2, own.width, inside.spread_over};
      }
    }
    content.place(spot, inside, own);
  });
  Traits own = traits;
  own.card_to_read = content.traits().reads;
  return with_traits(layers({plate(finish), padded(content, card_padding, card_padding)}), own);
}

Colour key_colour(Mood mood) {
  return mood == Mood::pointed_at ? theme::light_yellow : theme::yellow;
}

Piece key(const Piece& content) {
  return key_in_mood(content, [](const Look& look) { return look.mood; });
}

Piece key_under(const Piece& content, const Piece& over) {
  return key_in_mood(
      content, [](const Look& look) { return look.mood; }, over);
}

Piece key_likeness(const Piece& content) {
  return key_in_mood(content, [](const Look&) { return Mood::ready; });
}

Piece key_to_come(const Piece& content) {
  return key_in_mood(content, [](const Look&) { return Mood::asleep; });
}

Piece solved(const Piece& content) {
  return on_face(plate(right_finish), coloured(bold(content), theme::right));
}

Piece shown(const Piece& content) {
  return on_face(plate(plain_finish), bold(content));
}

/// `content` with room `before` it and `down` above and below it, and none after it.
Piece padded_before(const Piece& content, double before, double down) {
  return {[=](const Style& style, double width) {
            const Size size = content.measure(style, width - before);
            return Size{size.width + before, size.height + 2 * down};
          },
          [=](const Spot& spot, const Style& style, Rect box) {
            content.place(
                spot, style,
                {box.x + before, box.y + down, box.width - before, box.height - 2 * down});
          },
          content.traits()};
}

/// `content` at the right end of the room it is given, and so wide at least.
Piece at_right_end(const Piece& content) {
  return {[content](const Style& style, double width) { return content.measure(style, width); },
          [content](const Spot& spot, const Style& style, Rect box) {
            const double width = std::min(box.width, content.measure(style, box.width).width);
            content.place(spot, style, {box.right() - width, box.y, width, box.height});
          },
          content.traits()};
}

Piece gap(const Piece& content, int letters, bool before_a_mark) {
  const auto draw = [before_a_mark](Painter& painter, const Look&, Rect box) {
    // Before a full stop or a comma it runs to its right end, so that the mark keeps as close to
    // it as to a word; before a word it stands a space off, as it does from the word before.
    const double y = box.bottom() - 4;
    const double end = before_a_mark ? box.right() : box.right() - 6;
    painter.stroke(Path::line({box.x + 6, y}, {end, y}), {theme::teal, 3});
  };
  Piece inside = content;
  if (letters > 0) {
    const auto room = [letters](const Style& style, double) {
      return Size{style.ruler->width(std::string(static_cast<std::size_t>(letters), 'n'),
                                     {style.type, style.bold}),
                  0};
    };
    inside = layers({Piece(room, nullptr), before_a_mark ? at_right_end(content) : content});
  }
  // A gap whose letters are counted is as long as they are, even one for a single mark: "bird _".
  if (!before_a_mark) return on_face(drawn(draw), inside, letters > 0 ? 0 : 2.2);
  // What is written in it ends where the line does, as a word's last letter would before the
  // mark: "Monday.", not "Monday  .". It is as large as any gap, as on_face makes it.
  const auto least = [](const Style& style, double) { return Size{style.type * 2.2, 46}; };
  const Piece centre = styled(inside, [](Style& style) { style.left = false; });
  return layers({drawn(draw), Piece(least, nullptr), at_right_end(padded_before(centre, 14, 5))});
}

Piece drop_gap(const Piece& content) {
  const auto draw = [](Painter& painter, const Look&, Rect box) {
    const Path outline = Path::rounded(box.inset(1), theme::corner);
    painter.fill(outline, theme::mist);
    painter.stroke(outline, {theme::teal, 1.5, 5});
  };
  return on_face(drawn(draw), content);
}

Piece vacancy() {
  return drawn([](Painter& painter, const Look&, Rect box) {
    painter.fill(Path::rounded(box.inset(1), theme::corner), theme::mist);
  });
}

}  // namespace tolva::scene
