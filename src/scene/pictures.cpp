#include "scene/pictures.hpp"

#include "scene/cards.hpp"

namespace tolva::scene {
namespace {

constexpr int most_without_tens = 20;

/// Where the things of a counting group go, in units of one thing, from the top left corner.
struct Heap {
  std::vector<Point> things;
  std::vector<Rect> tens;
  Size size;
};

Heap in_rows(int count, int room) {
  int across = std::clamp(room, 1, std::min(count, 5));
  if (count == 4 && across == 3) across = 2;
  if (count > 10 && room >= 10) across = 10;
  const int rows = (count + across - 1) / across;
  Heap heap{.size = {static_cast<double>(across), static_cast<double>(rows)}};
  for (int i = 0; i < count; ++i) {
    const int row = i / across;
    // Full rows of five or ten stay flush, which is how they are counted.
    const double indent = across >= 5 ? 0 : (across - std::min(across, count - row * across)) / 2.0;
    heap.things.push_back({i % across + indent, static_cast<double>(row)});
  }
  return heap;
}

/// Blocks of ten that are `wide` things across, in as few even rows as `room` allows.
Heap in_blocks(int count, double room, int wide, bool flush) {
  constexpr double rim = 0.15;
  constexpr double space = 0.3;
  const Size ten{wide + 2 * rim, 10.0 / wide + 2 * rim};
  const int blocks = (count + 9) / 10;
  const int most = std::max(static_cast<int>((room + space) / (ten.width + space)), 1);
  const int rows = (blocks + most - 1) / most;
  const int across = (blocks + rows - 1) / rows;
  Heap heap{.size = {across * (ten.width + space) - space, rows * (ten.height + space) - space}};
  // In a single row, the ones may leave part of their block empty: the rest moves to the middle,
  // unless the group stands flush with others above or below it, whose tens it must line up with.
  const int ones = count % 10;
  const double indent = !flush && rows == 1 && ones > 0 ? std::max(wide - ones, 0) / 2.0 : 0;
  for (int i = 0; i < count; ++i) {
    const auto [row, column] = std::div(i / 10, across);
    const auto [down, along] = std::div(i % 10, wide);
    const Point corner{indent + column * (ten.width + space), row * (ten.height + space)};
    heap.things.push_back(corner + Point{rim + along, rim + down});
    if (i % 10 == 9) heap.tens.push_back({corner.x, corner.y, ten.width, ten.height});
  }
  return heap;
}

/// The tens lie flat, unless standing them upright saves height and so lets the things be larger.
Heap in_tens(int count, double room, bool flush) {
  Heap flat = in_blocks(count, room, 5, flush);
  Heap upright = in_blocks(count, room, 2, flush);
  return flat.size.width <= room && flat.size.height <= upright.size.height ? flat : upright;
}

/// Above twenty things are put in tens. So is a group of more than ten beside one that is, so
/// that a class compares the two at a glance, ten by ten, and the things are as large in both.
/// Ten or fewer beside tens are the ones added to them, and stay in rows; but a ten among tens
/// alone, as the tens of eighty counted one by one, is a framed ten.
bool goes_in_tens(int count, const Style& style) {
  return count > most_without_tens || (count > 10 && style.compared_count > most_without_tens) ||
         (count == 10 && style.compared_count == 10);
}

double thing_size(int count, const Style& style) {
  return style.picture * (goes_in_tens(count, style) ? 0.3 : count > 10 ? 0.4 : 0.5);
}

/// The place of one counted thing: square, unless its picture is clearly wider than it is high,
/// as a bank note or a shoe is. Then the cell takes the picture's shape, so that a row of them
/// does not stand half empty.
struct Cell {
  double width = 1;        ///< In units of its height.
  Rect drawn{0, 0, 1, 1};  ///< The part of a square box that the picture covers.
};

/// A counted picture fills this share of its cell across.
constexpr double filled = 0.94;
/// And a wide one this share of its height: as high as a round thing's drawing, which leaves a
/// margin inside its box, so that rows of wide things stand as far apart as rows of round ones.
constexpr double filled_high = 0.83;

Cell cell_of(const std::string& name, const Style& style) {
  constexpr double wide = 1.3;
  constexpr double widest = 3;
  if (style.ruler == nullptr) return {};
  const Rect drawn = style.ruler->drawn_part(name);
  if (drawn.empty() || drawn.width < wide * drawn.height) return {};
  const double shape = drawn.width / drawn.height;
  return {std::min(shape * filled_high / filled, widest), drawn};
}

/// The heap of `cell`s that `width` has room for, laid out as if they were square and then
/// drawn out across.
Heap heap_of(int count, bool tens, double unit, double width, bool flush, const Cell& cell = {}) {
  const double room = std::clamp((width + 0.5) / (unit * cell.width), 0.0, 100.0);
  Heap heap = tens ? in_tens(count, room, flush) : in_rows(count, static_cast<int>(room));
  for (Point& thing : heap.things) thing.x *= cell.width;
  for (Rect& ten : heap.tens) ten = {ten.x * cell.width, ten.y, ten.width * cell.width, ten.height};
  heap.size.width *= cell.width;
  return heap;
}

/// A group takes the room of square cells, whatever its pictures' shape, so that nothing else on
/// its slide moves for it. Wide cells are then as large as that room and its share of the room
/// to spare allow, up to the height of a square one: so a wide thing is counted about as large
/// as a round one beside it, and never larger.
struct Laid {
  Heap heap;
  double unit;
  Cell cell;
};

Laid heap_in(int count, bool tens, double unit, Rect box, bool flush, const Cell& cell) {
  constexpr double step = 0.98;
  constexpr int steps = 60;
  if (cell.width > 1) {
    double size = unit;
    for (int tried = 0; tried < steps; ++tried, size *= step) {
      Heap heap = heap_of(count, tens, size, box.width, flush, cell);
      if (heap.size.width * size <= box.width + 0.5 &&
          heap.size.height * size <= box.height + 0.5) {
        return {std::move(heap), size, cell};
      }
    }
  }
  return {heap_of(count, tens, unit, box.width, flush), unit, {}};
}

/// A picture in the cell whose middle is `middle`, with a little room around it.
Figure counted_figure(const std::string& name, const Cell& cell, Point middle, double unit) {
  if (cell.width == 1) {
    return picture_figure(name, Rect::around(middle, {unit * filled, unit * filled}));
  }
  const Rect& part = cell.drawn;
  const double side = unit * std::min(filled * cell.width / part.width, filled_high / part.height);
  const Rect seen = Rect::around(middle, {part.width * side, part.height * side});
  // The figure is what can be seen of it, so that it meets its neighbours only where they touch.
  Figure figure =
      picture_figure(name, {seen.x - part.x * side, seen.y - part.y * side, side, side});
  figure.box = seen;
  return figure;
}

}  // namespace

Figure picture_figure(const std::string& name, Rect box) {
  const auto draw = [name, box](Painter& painter, const Look&) { painter.picture(name, box); };
  return {.box = box, .draw = draw, .picture = name};
}

Piece picture(std::string name) {
  return {
      [](const Style& style, double) {
        return Size{style.picture, style.picture};
      },
      [name = std::move(name)](const Spot& spot, const Style& style, Rect box) {
        spot.put(picture_figure(name, Rect::around(box.centre(), {style.picture, style.picture})));
      },
      {.pictorial = true}};
}

Piece counting_group(int count, const std::string& name, int every) {
  if (count <= 0) return {};
  const auto measure = [=](const Style& style, double width) {
    const double unit = thing_size(count, style);
    const Size size = heap_of(count, goes_in_tens(count, style), unit, width, style.left).size;
    return Size{size.width * unit, size.height * unit};
  };
  const auto place = [=](const Spot& spot, const Style& style, Rect box) {
    const auto [heap, unit, cell] =
        heap_in(count, goes_in_tens(count, style), thing_size(count, style), box, style.left,
                cell_of(name, style));
    Point corner = box.centre() - Point{heap.size.width, heap.size.height} * (unit / 2);
    if (style.left) corner.x = box.x;
    for (const Rect ten : heap.tens) {
      const Point at = corner + ten.origin() * unit;
      plate({theme::mist, theme::teal, 6})
          .place(spot, style, {at.x, at.y, ten.width * unit, ten.height * unit});
    }
    Spot turn = spot;
    for (const Point thing : heap.things) {
      const Point middle = corner + (thing + Point{cell.width / 2, 0.5}) * unit;
      turn.put(counted_figure(name, cell, middle, unit));
      turn.frames.first += std::min(every, turn.frames.last - turn.frames.first);
    }
  };
  // It grows so that the numbers under groups of different heights stand in one line.
  return {measure, place, {.grows = true, .pictorial = true}};
}

Piece compared(const Piece& cell, int largest) {
  return styled(cell, [largest](Style& style) { style.compared_count = largest; });
}

}  // namespace tolva::scene
