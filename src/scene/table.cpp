#include "scene/table.hpp"

#include "scene/cards.hpp"
#include "scene/layout.hpp"
#include "scene/sharing.hpp"
#include "scene/text.hpp"

namespace tolva::scene {
namespace {

struct TablePlan {
  Lengths widths;
  Lengths heights;
};

TablePlan plan_table(const Pieces& cells, std::size_t columns, const Style& style, double room) {
  TablePlan plan{.heights = Lengths(cells.size() / columns)};
  plan.widths = fair_widths(columns, room, 0, [&](std::size_t column, double width) {
    double widest = 0;
    for (std::size_t i = column; i < cells.size(); i += columns) {
      widest = std::max(widest, cells[i].measure(style, width).width);
    }
    return widest;
  });
  for (std::size_t i = 0; i < cells.size(); ++i) {
    double& height = plan.heights[i / columns];
    height = std::max(height, cells[i].measure(style, plan.widths[i % columns]).height);
  }
  return plan;
}

}  // namespace

Piece table(std::vector<Pieces> rows, bool headed) {
  std::size_t columns = 1;
  for (const Pieces& each : rows) columns = std::max(columns, each.size());
  Pieces cells;
  for (Pieces& each : rows) {
    each.resize(columns);
    const bool head = headed && cells.empty();
    for (const Piece& cell : each) {
      const Piece ruled = plate({head ? theme::pale_teal : theme::white, theme::edge, 0});
      cells.push_back(layers({ruled, padded(head ? bold(cell) : cell, 10, 6)}));
    }
  }
  const auto measure = [=](const Pieces& all, const Style& style, double room) {
    const TablePlan plan = plan_table(all, columns, style, room);
    return Size{total(plan.widths, 0), total(plan.heights, 0)};
  };
  const auto share = [=](const Pieces& all, const Style& style, Rect box) {
    auto [widths, heights] = plan_table(all, columns, style, box.width);
    const auto everyone = [](std::size_t) { return true; };
    share_out(widths, box.width - total(widths, 0), everyone);
    share_out(heights, box.height - total(heights, 0), everyone);
    Boxes boxes;
    double y = box.y;
    for (const double height : heights) {
      double x = box.x;
      for (const double width : widths) {
        boxes.push_back({x, y, width, height});
        x += width;
      }
      y += height;
    }
    return boxes;
  };
  const Piece piece = styled(arrangement(std::move(cells), measure, share),
                             [](Style& style) { style.big_figures = false; });
  return with_traits(piece, {.widens = true, .pictorial = piece.traits().pictorial});
}

}  // namespace tolva::scene
