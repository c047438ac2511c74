// A repaint written down before it is drawn: the steps of drawing the bands of the screen that it
// covers, or the pixels of a figure kept or a group started, in the order that they are drawn.
#pragma once

#include <string>
#include <variant>
#include <vector>

#include "platform/rasters.hpp"
#include "timeline/blank_painter.hpp"

namespace tolva {

/// Steps of drawing, in the pixels of what they are drawn on.
namespace step {

struct Pose {
  Transform posed;  // To those pixels.
  double opacity;
};
struct Fill {
  Path path;
  Colour colour;
};
struct Stroke {
  Path path;
  Pen pen;
};
struct Text {
  std::string words;
  Point baseline;
  Typeface* typeface;
  double size;
  Colour colour;
};
struct Picture {
  std::string name;
  Size size;
  Point middle;
};
struct FilmFrame {
  std::string name;
  int frame;
  Rect box;
};
struct Inking {
  const Ink* ink;  // Good while the stage stands still, as it does through a repaint.
};
/// The pixels of a kept figure or a group, laid down from their top left corner.
struct Laying {
  Surface raster;
  Point at;
  const Surface* made = nullptr;  // Those of a figure that the repaint keeps, instead.
};
/// The steps up to the next of these are those of one figure, or one group, and are drawn only on
/// the bands in `Steps::bands` from `first` to `end`, which the view sees it in.
struct Within {
  std::size_t first;
  std::size_t end;
};
}  // namespace step

using Step = std::variant<step::Pose, step::Fill, step::Stroke, step::Text, step::Picture,
                          step::FilmFrame, step::Inking, step::Laying, step::Within>;

struct Steps {
  std::vector<Step> list;
  std::vector<std::size_t> bands;  // Of the steps Within, in order.
};

/// Finds the pictures that a drawing shows, at the sizes that the canvas draws them at.
class PictureFinder final : public BlankPainter {
 public:
  PictureFinder(double scale, std::vector<Rasters::Wanted>& found) : scale_(scale), found_(found) {}

  void picture(std::string_view name, Rect box) override {
    found_.push_back({std::string(name), {box.width * scale_, box.height * scale_}});
  }
  void make_ahead(const std::function<void(Painter&)>& draw) override { draw(*this); }

 private:
  double scale_;
  std::vector<Rasters::Wanted>& found_;
};

}  // namespace tolva
