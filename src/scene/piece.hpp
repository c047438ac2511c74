// A piece of a slide that has not been given its place yet. Pieces nest: a movie file says what is
// beside or above what, and `fit` finds the largest type and pictures that the room allows.
#pragma once

#include <stdexcept>

#include "scene/theme.hpp"
#include "timeline/symbol.hpp"

namespace tolva::scene {

/// Handed down from a piece to those inside it, so that one slide has one size of type.
struct Style {
  Ruler* ruler = nullptr;
  double type = 32;
  double picture = 120;
  bool wraps = false;
  bool bold = false;
  bool left = false;         ///< Or else centred.
  bool by_sentence = false;  ///< Each sentence of a text begins a line of its own.
  bool big_figures = true;   ///< Whether a lone number or letter is set larger.
  /// Whether the *marked* words of a text are underlined, in the type of the rest, rather than
  /// set bold: so they stand where they would unmarked, as a pupil underlines them in a book.
  bool underlines = false;
  /// In a cell of a grid, what its tallest cell needs: a column there spreads over that much of
  /// its box, from top to foot, so that the keys that end neighbouring cells stand in one line,
  /// whatever stands above them. 0 elsewhere.
  double spread_over = 0;
  /// The largest of the counting groups that stand side by side here to be compared, where there
  /// are two or more (10 where they are all tens); 0 elsewhere.
  int compared_count = 0;
  /// Whether a key stands on a picture's plate, whose place and size its answer takes too.
  bool on_a_plate = false;
  Colour ink = theme::ink;
};

/// Where pieces are being put: on which frames of which symbol.
struct Spot {
  Symbol* holder = nullptr;
  Span frames;
  const Spot* outer = nullptr;  ///< Where the holder itself is being put.
  int layer = 0;
  bool floats = false;         ///< Whether what is put here is meant to overlap its neighbours.
  std::optional<int> arrival;  ///< After how many ticks things fade in; none: there at once.

  void put(Symbol symbol, std::string name = {}, Motion motion = {}, Point position = {}) const;
  void put(Figure figure) const;
  /// The spot for what `symbol` holds, when it is going to be put here.
  Spot inside(Symbol& symbol) const;
  /// The child of that name that already stands on any of these frames.
  const Placement* find(std::string_view name) const;
};

struct Traits {
  bool widens = false;     ///< It takes any spare width, as a card does.
  bool grows = false;      ///< It takes any spare height, as a landscape does.
  bool pictorial = false;  ///< There is a picture in it.
  /// In a flow it keeps close to what comes before it, and on its line, as a full stop does.
  bool clings = false;
  /// It is a text of more than one sentence or line, to be read from its top: beside such texts
  /// in a grid, each begins at the top of its cell. Also only as a piece of its own.
  bool reads = false;
  /// In a flow it stays on the line of what comes before it, a space after it, as a gap that ends
  /// a sentence does. Also only as a piece of its own.
  bool keeps_on_line = false;
  /// It is a column: beside others in a row, it begins in one line with them at the top, so that
  /// their first pieces, as a row of pictures, stand level. Also only as a piece of its own.
  bool stacked = false;
  /// It is a card of lines to read. In a row beside no other, it is as tall as its lines, in the
  /// middle of the row's height, not a tall card whose lower half stays empty beside a picture.
  /// Also only as a piece of its own.
  bool card_to_read = false;

  /// What several pieces are together. That clings only as a piece of its own.
  friend Traits operator|(Traits a, Traits b) {
    return {a.widens || b.widens, a.grows || b.grows, a.pictorial || b.pictorial};
  }
};

/// Each row measures what it holds several times over, so rows in rows in rows can take for ever.
struct TooIntricate : std::runtime_error {
  TooIntricate() : std::runtime_error("these arrangements are nested too deeply") {}
};

/// Cheap to copy. The default piece is nothing, and takes no room.
class Piece {
 public:
  /// The size it needs if it may be `width` wide; wider than that if it cannot manage.
  using Measure = std::function<Size(const Style&, double width)>;
  using Place = std::function<void(const Spot&, const Style&, Rect box)>;

  Piece() = default;
  Piece(Measure measure, Place place, Traits traits = {});

  explicit operator bool() const { return rules_ != nullptr; }
  Size measure(const Style& style, double width) const;
  void place(const Spot& spot, const Style& style, Rect box) const;
  Traits traits() const { return rules_ ? rules_->traits : Traits{}; }
  /// A piece of the same size that is placed another way, as a rule by placing this one and more.
  Piece placed_by(Place place) const;

 private:
  struct Rules {
    Measure measure;
    Place place;
    Traits traits;
    mutable int times_measured = 0;
  };
  std::shared_ptr<const Rules> rules_;
};

using Pieces = std::vector<Piece>;
using BoxDrawing = std::function<void(Painter&, const Look&, Rect box)>;

/// Places `piece` in `box`, as large as it will go. False if even the smallest type overflows.
bool fit(const Piece& piece, const Spot& spot, Ruler& ruler, Rect box);

/// A piece that takes no room, and does as it likes with the box that it is offered.
Piece roomless(Piece::Place place);
/// Takes the room that `piece` would, and shows nothing.
Piece room_of(const Piece& piece);
/// `piece` in a box of its own choosing, such as one in the footer. It takes no room.
Piece pinned(const Piece& piece, Rect box);
/// A drawing that fills the box it is given, and takes no room of its own.
Piece drawn(BoxDrawing draw);
/// The same, for one that paints all of its box in solid colours, but for corners rounded off by
/// that radius: so what lies wholly under it need not be painted.
Piece opaque(BoxDrawing draw, double rounding = 0);
/// Draws a shape that looks the same for as long as it keeps its size, such as a plate, so that
/// the painter may keep its pixels, which cost much less to copy as it fades or moves than its
/// edges do to draw again. `look` names what it looks like, but for its size. One larger than a
/// quarter of the stage is drawn each time, so as not to crowd the pictures out.
void draw_kept(Painter& painter, const std::string& look, Rect box,
               const std::function<void(Painter&)>& draw);

Piece styled(const Piece& piece, std::function<void(Style&)> change);
Piece with_traits(const Piece& piece, Traits traits);
Piece padded(const Piece& piece, double across, double down);
Piece at_least(const Piece& piece, Size size);
/// `piece` at the size it needs, in the middle of its box (or at the left, if the style is).
Piece centred(const Piece& piece);

}  // namespace tolva::scene
