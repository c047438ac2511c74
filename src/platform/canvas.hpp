// The stage in pixels: scaled to a screen with its shape kept, between black bars if need be.
// It needs no window, and is for one thread at a time.
#pragma once

#include <filesystem>
#include <memory>
#include <span>
#include <vector>

#include "platform/pixels.hpp"
#include "platform/typeface.hpp"
#include "timeline/folder.hpp"
#include "timeline/painter.hpp"
#include "timeline/view.hpp"

namespace tolva {

class Band;
class Film;
class Rasters;
class Sheet;
struct Raster;

class Canvas final : public Painter, public Ruler {
 public:
  /// The folder holds pictures/, films/ and fonts/, and must outlive the canvas.
  Canvas(const Folder& folder, int pixel_width, int pixel_height);
  ~Canvas() override;

  /// Starts afresh with a white stage. Pictures and texts drawn before are kept while the stage's
  /// scale stays the same.
  void resize(int pixel_width, int pixel_height);
  /// The same on a window's own pixels, which saves copying every picture to them.
  void paint_on(Pixels pixels);
  /// Paints the whole pixels that a region of the stage touches, and tells which they are.
  PixelRect repaint(const View& view, Rect region = stage_box);
  /// The same for each region, such as the view's changes, but in boxes that do not overlap; none
  /// of those it gives is empty. It then draws the pictures of what is about to fade or grow in,
  /// ready for the frames that show them; their texts and shapes are quick enough to draw when they
  /// are seen.
  std::vector<PixelRect> repaint(const View& view, std::span<const Rect> regions);

  /// Good until the canvas is resized.
  Pixels pixels() const;
  /// Throws if the file cannot be written.
  void write_png(const std::filesystem::path& file) const;
  Point to_stage(Point pixel) const;
  /// The memory that kept pictures and texts take up.
  std::size_t cached_bytes() const;
  /// Draws every picture and text afresh from now on, as after a change of scale.
  void forget_pictures();
  /// Waits until the film being shown has its next frame ready, as it has between two ticks.
  void let_film_catch_up();

  void pose(const Transform& transform, double opacity) override;
  void fill(const Path& path, Colour colour) override;
  void stroke(const Path& path, const Pen& pen) override;
  void text(std::string_view words, Point baseline, Font font, Colour colour) override;
  void picture(std::string_view name, Rect box) override;
  void film(std::string_view name, int frame, Rect box) override;
  void ink(const Ink& ink) override;
  void kept(std::string_view key, Rect box, const std::function<void(Painter&)>& draw) override;
  void group(std::uint64_t key, Rect box, const Transform& transform, double opacity,
             const Group& draw) override;
  double width(std::string_view words, Font font) override;

 private:
  Typeface& typeface(Font font) { return font.bold ? bold_ : regular_; }
  Colour faded(Colour colour) const { return {colour.rgb, colour.opacity * opacity_}; }
  Size in_pixels(Rect box) const { return {box.width * scale_, box.height * scale_}; }
  void lay_out_stage();
  /// The whole pixels that a region of the stage touches; empty if it lies outside.
  Rect pixels_of(Rect region) const;
  /// Paints those boxes of pixels, which do not overlap.
  void paint(const View& view, std::span<const Rect> boxes);
  /// Goes through a repaint without painting, for the pictures that it will draw.
  class Gatherer;
  /// Notes on bands what a repaint keeps for the first time, to be laid side by side.
  class Noter;
  /// Draws side by side the pictures that a repaint of those regions will draw and that are not
  /// kept, and then the groups that it draws for the first time, rather than one after another as
  /// the repaint comes to them.
  void make_ahead(const View& view, std::span<const Rect> regions);
  /// The most that the pixels of groups may take up.
  std::size_t screen_bytes() const {
    return static_cast<std::size_t>(stage_.width * stage_.height * 4);
  }
  void stamp(const Raster& raster, Point at, Colour tint);
  /// Calls `call` with the band being gone through, whose drawing waits until all the bands of a
  /// box are known, or else with the sheet.
  template <typename Call>
  void draw(const Call& call);
  /// What `draw` draws inside `reach`, upright and solid at the stage's scale, whatever the pose,
  /// on the sheet given or else on a new one. Given a band, it only notes there what is to be
  /// drawn on those pixels, and the raster is empty until the band has been drawn.
  Raster draw_aside(Rect reach, const std::function<void()>& draw,
                    std::unique_ptr<Sheet> on = nullptr, Band* noting = nullptr);
  /// The pixels of a group in its first frame, upright and solid, drawn now or noted on a band of
  /// their size; null if there is no room for them, or if it holds what changes by itself.
  Raster start_group(Rect box, const Group& draw, Band* noting = nullptr);

  const Folder& folder_;
  Typeface regular_;
  Typeface bold_;
  std::unique_ptr<Sheet> sheet_;
  std::unique_ptr<Rasters> rasters_;
  struct Painters;
  std::unique_ptr<Painters> painters_;
  Band* band_ = nullptr;
  Band* noting_ = nullptr;      // Where what is being kept is noted, if not drawn at once.
  std::unique_ptr<Film> film_;  // The one last shown.
  std::size_t film_bytes_ = 0;  // What its pictures take up.

  double scale_ = 1;  // Pixels to a stage unit.
  Rect stage_;        // In pixels.
  Transform base_;    // From the stage's units to pixels on the sheet.
  Transform posed_;   // From a figure's units to pixels.
  double opacity_ = 1;
  bool is_aside_ = false;    // Drawing aside, on pixels of their own, rather than on the sheet.
  bool is_lacking_ = false;  // And something was left out of them that changes by itself.

  struct Groups;
  std::unique_ptr<Groups> groups_;  // Of the last repaint, and this one.

  /// Drawing what cannot be seen yet, for which only its pictures are worth making ahead.
  bool is_unseen() const { return opacity_ <= 0; }
};

}  // namespace tolva
