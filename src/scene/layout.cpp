#include "scene/layout.hpp"

#include <numeric>

#include "scene/sharing.hpp"

namespace tolva::scene {
namespace {

constexpr double widest_card = 440;  // In a grid, unless what it holds needs more.

Lengths row_widths(const Pieces& pieces, const Style& style, double room, double gap) {
  return fair_widths(pieces.size(), room, gap, [&](std::size_t i, double width) {
    return pieces[i].measure(style, width).width;
  });
}

struct GridPlan {
  int columns;
  int rows;
  Size cell;
};

GridPlan plan_grid(const Pieces& pieces, int columns, double gap, const Style& style, double room) {
  const int count = std::max(static_cast<int>(pieces.size()), 1);
  if (columns <= 0) {
    const int rows = (count + 5) / 6;
    columns = (count + rows - 1) / rows;
  }
  GridPlan plan{columns, (count + columns - 1) / columns};
  for (const Piece& piece : pieces) {
    const Size size = piece.measure(style, (room + gap) / columns - gap);
    plan.cell = {std::max(plan.cell.width, size.width), std::max(plan.cell.height, size.height)};
  }
  return plan;
}

/// Between a gap and the full stop after it: about what a word leaves before its own.
constexpr double clinging_space = 2;

/// The boxes of a flow whose top left corner is the origin.
Boxes flow_boxes(const Pieces& pieces, double gap, const Style& style, double room) {
  Boxes boxes;
  std::size_t line_start = 0;
  Rect line;
  const auto end_line = [&] {
    for (; line_start < boxes.size(); ++line_start) {
      Rect& box = boxes[line_start];
      box = box.moved({style.left ? 0 : (room - line.width) / 2, (line.height - box.height) / 2});
    }
    line = {0, line.bottom() + gap / 2};
  };
  std::vector<Size> sizes;
  for (const Piece& piece : pieces) sizes.push_back(piece.measure(style, room));
  for (std::size_t i = 0; i < pieces.size(); ++i) {
    const Size size = sizes[i];
    const auto stays = [&](std::size_t at) {
      return pieces[at].traits().clings || pieces[at].traits().keeps_on_line;
    };
    const auto space_before = [&](std::size_t at) {
      return pieces[at].traits().clings ? clinging_space : gap;
    };
    const double space = space_before(i);
    // What stays on the line of a piece goes to the next line with it, rather than stand out
    // past the room.
    double width = size.width;
    for (std::size_t next = i + 1; next < pieces.size() && stays(next); ++next) {
      width += space_before(next) + sizes[next].width;
    }
    if (style.wraps && !stays(i) && !line.empty() && line.width + space + width > room + 0.5) {
      end_line();
    }
    boxes.push_back({line.empty() ? 0 : line.width + space, line.y, size.width, size.height});
    if (!size.empty()) line = line | boxes.back();
  }
  end_line();
  return boxes;
}

/// The boxes of a column in box: each piece as wide as it needs, unless it widens, and the room
/// that is left shared out between the pieces that grow, or else those that widen.
Boxes column_boxes(const Pieces& all, const Style& style, Rect box, double gap) {
  if (style.spread_over > 0) {
    const double height = std::min(box.height, style.spread_over);
    box = {box.x, box.centre().y - height / 2, box.width, height};
  }
  Lengths widths;
  Lengths heights;
  for (const Piece& piece : all) {
    const Size size = piece.measure(style, box.width + 0.25);
    widths.push_back(piece.traits().widens ? box.width : size.width);
    heights.push_back(size.height);
  }
  // A piece that grows takes all that is spare, so that neighbouring columns stay in line.
  const double spare = traits_of(all).grows ? 0 : std::max(0.0, box.height - total(heights, gap));
  const auto taking_room = std::ranges::count_if(heights, [](double each) { return each > 0; });
  // Keys that end neighbouring cells stand in one line at their foot; but texts that end them,
  // to be read, begin in one line, and the room to spare goes under them.
  const auto last = std::ranges::find_if(all.rbegin(), all.rend(), [&](const Piece& piece) {
    return heights[static_cast<std::size_t>(&piece - all.data())] > 0;
  });
  const bool from_top = style.spread_over > 0 && last != all.rend() && last->traits().reads;
  // What stands over the last piece keeps together at the top, as a word under its picture, so
  // that the words of neighbouring cells stand in one line too: the room to spare goes over the
  // last piece alone.
  const bool to_foot = !from_top && style.spread_over > 0 && taking_room > 1;
  const double airy =
      from_top || to_foot ? gap : gap + std::min(gap, spare / static_cast<double>(all.size() + 1));
  const double rest = box.height - total(heights, airy) - (to_foot ? spare : 0);
  if (!share_out(heights, rest, [&](std::size_t i) { return all[i].traits().grows; })) {
    share_out(heights, rest, [&](std::size_t i) { return all[i].traits().widens; });
  }
  const auto the_last =
      last == all.rend() ? all.size() : static_cast<std::size_t>(&*last - all.data());
  Boxes boxes;
  double y = from_top || to_foot ? box.y : box.centre().y - total(heights, airy) / 2;
  for (std::size_t i = 0; i < all.size(); ++i) {
    if (to_foot && i == the_last) y += spare;
    boxes.push_back(
        {style.left ? box.x : box.centre().x - widths[i] / 2, y, widths[i], heights[i]});
    if (heights[i] > 0) y += heights[i] + airy;
  }
  return boxes;
}

Rect around_all(const Boxes& boxes) {
  return std::accumulate(boxes.begin(), boxes.end(), Rect{}, std::bit_or<>{});
}

}  // namespace

Piece row(Pieces pieces, double gap) {
  const auto measure = [gap](const Pieces& all, const Style& style, double room) {
    const Lengths widths = row_widths(all, style, room, gap);
    Size size{total(widths, gap)};
    for (std::size_t i = 0; i < all.size(); ++i) {
      size.height = std::max(size.height, all[i].measure(style, widths[i] + 0.25).height);
    }
    return size;
  };
  const auto share = [gap](const Pieces& all, const Style& style, Rect box) {
    Lengths widths = row_widths(all, style, box.width, gap);
    share_out(widths, box.width - total(widths, gap),
              [&](std::size_t i) { return all[i].traits().widens; });
    Lengths heights;
    // Cards of lines side by side are as tall as the longest, each read from its top; one alone
    // beside pictures is as tall as its lines.
    const bool lone_card_to_read = std::ranges::count_if(all, [](const Piece& piece) {
                                     return piece.traits().card_to_read;
                                   }) == 1;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const bool fills = (all[i].traits().widens || all[i].traits().grows) &&
                         !(lone_card_to_read && all[i].traits().card_to_read);
      heights.push_back(fills ? box.height : all[i].measure(style, widths[i] + 0.25).height);
    }
    // Columns side by side begin in one line, as the cells of a table do; anything else stands
    // in the middle of the row's height.
    const bool as_table = all.size() > 1 && std::ranges::all_of(all, [](const Piece& piece) {
                            return !piece || piece.traits().stacked;
                          });
    const double top = as_table ? box.centre().y - std::ranges::max(heights) / 2 : 0;
    Boxes boxes;
    double x = style.left ? box.x : box.centre().x - total(widths, gap) / 2;
    for (std::size_t i = 0; i < all.size(); ++i) {
      const double y = as_table ? top : box.centre().y - heights[i] / 2;
      boxes.push_back({x, y, widths[i], heights[i]});
      if (widths[i] > 0) x += widths[i] + gap;
    }
    return boxes;
  };
  return arrangement(std::move(pieces), measure, share);
}

namespace {

/// How a picture and its key stand: side by side, with the style of the picture, or else one
/// above the other.
struct PictureAndKey {
  Style picture_style;
  Size picture;
  Size key;
  bool stacked = false;

  Size size(double gap) const {
    if (stacked) return {std::max(picture.width, key.width), picture.height + gap + key.height};
    return {picture.width + gap + key.width, std::max(picture.height, key.height)};
  }
};

PictureAndKey lay_out(const Piece& picture, const Piece& key, const Style& style, double room,
                      double gap) {
  const Size plain = picture.measure(style, room);
  const auto beside = [&](double factor) {
    Style grown = style;
    grown.picture *= factor;
    const Size drawn = picture.measure(grown, room);
    // The room is shared as a row shares it.
    const double width = fair_widths(2, room, gap, [&](std::size_t i, double within) {
      return i == 0 ? drawn.width : key.measure(style, within).width;
    })[1];
    return PictureAndKey{grown, drawn, {width, key.measure(style, width + 0.25).height}};
  };
  PictureAndKey laid = beside(1);
  if (plain.height <= 0 || laid.key.height <= laid.picture.height + 0.5) return laid;
  // A larger picture leaves the key less room, where it may take another line: so a few rounds.
  for (int round = 0; round < 3 && laid.key.height > laid.picture.height + 0.5; ++round) {
    laid = beside(laid.key.height / plain.height);
  }
  if (laid.size(gap).width <= room + 0.5 && laid.key.height <= laid.picture.height + 0.5) {
    return laid;
  }
  // Where there is no room for that, the key goes under the picture, as a caption would.
  return {style, plain, key.measure(style, room), true};
}

}  // namespace

Piece picture_and_key(const Piece& picture, const Piece& key, bool key_first, double gap) {
  constexpr double gap_under = 10;
  const auto measure = [=](const Style& style, double room) {
    const PictureAndKey laid = lay_out(picture, key, style, room, gap);
    return laid.size(laid.stacked ? gap_under : gap);
  };
  const auto place = [=](const Spot& spot, const Style& style, Rect box) {
    const PictureAndKey laid = lay_out(picture, key, style, box.width, gap);
    const Size size = laid.size(laid.stacked ? gap_under : gap);
    const Rect all = Rect::around(box.centre(), size);
    if (laid.stacked) {
      const double x = box.centre().x;
      picture.place(spot, style, Rect::around({x, all.y + laid.picture.height / 2}, laid.picture));
      key.place(spot, style, Rect::around({x, all.bottom() - laid.key.height / 2}, laid.key));
      return;
    }
    double x = style.left ? box.x : all.x;
    const auto put = [&](const Piece& piece, const Style& own, Size drawn) {
      piece.place(spot, own, {x, box.centre().y - drawn.height / 2, drawn.width, drawn.height});
      x += drawn.width + gap;
    };
    if (key_first) put(key, style, laid.key);
    put(picture, laid.picture_style, laid.picture);
    if (!key_first) put(key, style, laid.key);
  };
  return {measure, place, picture.traits() | key.traits()};
}

Piece column(Pieces pieces, double gap) {
  const auto measure = [gap](const Pieces& all, const Style& style, double room) {
    double width = 0;
    Lengths heights;
    for (const Piece& piece : all) {
      const Size size = piece.measure(style, room);
      width = std::max(width, size.width);
      heights.push_back(size.height);
    }
    return Size{width, total(heights, gap)};
  };
  const auto share = [gap](const Pieces& all, const Style& style, Rect box) {
    return column_boxes(all, style, box, gap);
  };
  // What stands in the column is no cell itself.
  for (Piece& piece : pieces) {
    if (piece) piece = styled(piece, [](Style& style) { style.spread_over = 0; });
  }
  const Piece stack = arrangement(std::move(pieces), measure, share);
  Traits traits = stack.traits();
  traits.stacked = true;
  return with_traits(stack, traits);
}

Piece grid(Pieces pieces, int columns, double gap) {
  const auto measure = [=](const Pieces& all, const Style& style, double room) {
    const GridPlan plan = plan_grid(all, columns, gap, style, room);
    return Size{(plan.cell.width + gap) * plan.columns - gap,
                (plan.cell.height + gap) * plan.rows - gap};
  };
  const auto tallest = std::make_shared<double>(0);
  const auto share = [=](const Pieces& all, const Style& style, Rect box) {
    auto [across, rows, cell] = plan_grid(all, columns, gap, style, box.width + 0.25);
    const Traits traits = traits_of(all);
    if (traits.widens) {
      cell.width = std::max(cell.width, std::min(widest_card, (box.width + gap) / across - gap));
    }
    // For the cells, which are placed next, at this width.
    *tallest = 0;
    for (const Piece& piece : all) {
      *tallest = std::max(*tallest, piece.measure(style, cell.width + 0.25).height);
    }
    if (traits.widens || traits.grows) cell.height = (box.height + gap) / rows - gap;
    const Point pitch{cell.width + gap, cell.height + gap};
    const int count = static_cast<int>(all.size());
    Boxes boxes;
    for (int i = 0; i < count; ++i) {
      const int line = i / across;
      const int in_line = std::min(across, count - line * across);
      const Point from_middle{(i % across - (in_line - 1) / 2.0) * pitch.x,
                              (line - (rows - 1) / 2.0) * pitch.y};
      boxes.push_back(Rect::around(box.centre() + from_middle, cell));
    }
    return boxes;
  };
  for (Piece& piece : pieces) {
    if (piece) piece = styled(piece, [tallest](Style& style) { style.spread_over = *tallest; });
  }
  return arrangement(std::move(pieces), measure, share);
}

Piece flow(Pieces pieces, double gap) {
  const auto measure = [gap](const Pieces& all, const Style& style, double room) {
    return around_all(flow_boxes(all, gap, style, room)).size();
  };
  const auto share = [gap](const Pieces& all, const Style& style, Rect box) {
    Boxes boxes = flow_boxes(all, gap, style, box.width);
    const Point corner{box.x, box.centre().y - around_all(boxes).height / 2};
    for (Rect& each : boxes) each = each.moved(corner);
    return boxes;
  };
  const Piece piece = arrangement(std::move(pieces), measure, share);
  return with_traits(piece, {.pictorial = piece.traits().pictorial});
}

namespace {

/// The words laid out in as few lines as `room` allows, and those lines as even as they can be:
/// as narrow as they can be without one more line, so that no word stands alone on the last.
/// They stand in the middle of the room, unless the style sets them at its left.
/// How many lines the boxes of a flow take: each line begins below the one before.
int lines_of(const Boxes& boxes) {
  int lines = boxes.empty() ? 0 : 1;
  for (std::size_t i = 1; i < boxes.size(); ++i) {
    if (boxes[i].y >= boxes[i - 1].bottom() - 0.01 && !boxes[i - 1].empty()) ++lines;
  }
  return lines;
}

Boxes even_lines(const Pieces& pieces, double space, const Style& style, double room) {
  Boxes boxes = flow_boxes(pieces, space, style, room);
  const int lines = lines_of(boxes);
  if (!style.wraps || lines < 2) return boxes;
  // Narrower, no part of it may take more lines of its own, as a phrase that wraps inside.
  std::vector<double> heights;
  for (const Piece& piece : pieces) heights.push_back(piece.measure(style, room).height);
  const auto takes = [&](double width) {
    for (std::size_t i = 0; i < pieces.size(); ++i) {
      if (pieces[i].measure(style, width).height > heights[i] + 0.5) return false;
    }
    return lines_of(flow_boxes(pieces, space, style, width)) <= lines;
  };
  double fits = room;
  double too_narrow = room / lines;
  if (takes(too_narrow)) return boxes;  // Lines that no width would make more even.
  while (fits - too_narrow > 1) {
    const double middle = (fits + too_narrow) / 2;
    (takes(middle) ? fits : too_narrow) = middle;
  }
  boxes = flow_boxes(pieces, space, style, fits);
  const double shift = style.left ? 0 : (room - fits) / 2;
  for (Rect& each : boxes) each = each.moved({shift, 0});
  return boxes;
}

}  // namespace

Piece flow_of_words(Pieces pieces) {
  const auto space = [](const Style& style) {
    return style.ruler == nullptr ? 10.0 : style.ruler->width(" ", {style.type, style.bold});
  };
  const auto measure = [space](const Pieces& all, const Style& style, double room) {
    return around_all(even_lines(all, space(style), style, room)).size();
  };
  const auto share = [space](const Pieces& all, const Style& style, Rect box) {
    Boxes boxes = even_lines(all, space(style), style, box.width);
    const Point corner{box.x, box.centre().y - around_all(boxes).height / 2};
    for (Rect& each : boxes) each = each.moved(corner);
    return boxes;
  };
  const Piece piece = arrangement(std::move(pieces), measure, share);
  return with_traits(piece, {.pictorial = piece.traits().pictorial});
}

Piece layers(Pieces pieces) {
  const Traits traits = traits_of(pieces);
  const auto all = std::make_shared<const Pieces>(std::move(pieces));
  return {
      [=](const Style& style, double room) {
        Size largest;
        for (const Piece& piece : *all) {
          const Size size = piece.measure(style, room);
          largest = {std::max(largest.width, size.width), std::max(largest.height, size.height)};
        }
        return largest;
      },
      [=](const Spot& spot, const Style& style, Rect box) {
        for (const Piece& piece : *all) piece.place(spot, style, box);
      },
      traits};
}

}  // namespace tolva::scene
