#include "scene/table.hpp"

#include <algorithm>
#include <memory>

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

/// Where the words of a column stand: in a block as wide as the widest of them, in the middle of
/// the column or at its left. None wide: each in the middle of its cell.
struct Block {
  double width = 0;
  bool at_left = false;
};

/// What stands in a cell, within its column's block.
Piece in_block(const Piece& content, const std::shared_ptr<Block>& block) {
  return {[=](const Style& style, double width) { return content.measure(style, width); },
          [=](const Spot& spot, const Style& style, Rect box) {
            const double width = block->width;
            if (width <= 0 || width > box.width + 0.5) return content.place(spot, style, box);
            Style left = style;
            left.left = true;
            const double x = block->at_left ? box.x : box.centre().x - width / 2;
            content.place(spot, left, {x, box.y, width, box.height});
          },
          content.traits()};
}

constexpr double across = 10;  // Between a cell's rule and its words.

}  // namespace

Piece table(std::vector<Pieces> rows, bool headed) {
  std::size_t columns = 1;
  for (const Pieces& each : rows) columns = std::max(columns, each.size());
  // A column of words reads down its left edge, as "91 ninety-one" over "92 ninety-two": its
  // cells stand as one block in the middle of the column, each beginning where the widest does.
  // A column with a picture in it stays centred, and so does one of short words. Beside a column
  // of pictures, words begin at the left of their column, next to the pictures that they go with.
  std::vector<std::shared_ptr<Block>> blocks(columns);
  for (auto& block : blocks) block = std::make_shared<Block>();
  Pieces contents;
  Pieces cells;
  for (Pieces& each : rows) {
    each.resize(columns);
    const bool head = headed && cells.empty();
    for (std::size_t column = 0; column < columns; ++column) {
      const Piece ruled = plate({head ? theme::pale_teal : theme::white, theme::edge, 0});
      // A head stands in the middle of its column, over whatever reads down it.
      const Piece content = head ? bold(each[column]) : each[column];
      contents.push_back(head ? Piece{} : content);
      cells.push_back(
          layers({ruled, padded(head ? content : in_block(content, blocks[column]), across, 6)}));
    }
  }
  const bool any_pictures = std::ranges::any_of(
      contents, [](const Piece& content) { return content && content.traits().pictorial; });
  const auto set_blocks = [=](const Style& style, const Lengths& widths) {
    for (std::size_t column = 0; column < columns; ++column) {
      double widest = 0;
      bool words = true;
      for (std::size_t i = column; i < contents.size(); i += columns) {
        if (!contents[i]) continue;
        words = words && !contents[i].traits().pictorial;
        widest = std::max(widest, contents[i].measure(style, widths[column] - 2 * across).width);
      }
      // A column of short words or numbers, as a calendar's days, stays centred: there each
      // number stands in the middle of its day.
      *blocks[column] = {.width = words && widest > 3 * style.type ? widest : 0,
                         .at_left = any_pictures};
    }
  };
  const auto measure = [=](const Pieces& all, const Style& style, double room) {
    const TablePlan plan = plan_table(all, columns, style, room);
    return Size{total(plan.widths, 0), total(plan.heights, 0)};
  };
  const auto share = [=](const Pieces& all, const Style& style, Rect box) {
    auto [widths, heights] = plan_table(all, columns, style, box.width);
    const auto everyone = [](std::size_t) { return true; };
    // Where pictures stand beside words, the width to spare goes to the sentences.
    set_blocks(style, widths);
    const auto sentences = [&](std::size_t column) { return blocks[column]->width > 0; };
    const double spare = box.width - total(widths, 0);
    if (!any_pictures || !share_out(widths, spare, sentences)) share_out(widths, spare, everyone);
    share_out(heights, box.height - total(heights, 0), everyone);
    set_blocks(style, widths);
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
