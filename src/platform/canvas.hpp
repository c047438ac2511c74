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

class Film;
class Rasters;
class Sheet;
struct Groups;
struct Steps;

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
  PixelRect repaint(View& view, Rect region = stage_box);
  /// The same for each region, such as the view's changes, but in boxes that do not overlap; none
  /// of those it gives is empty. It also makes the pictures of what the view foresees, ready for
  /// the frames that show them; their texts and shapes are quick enough to draw when they are seen.
  std::vector<PixelRect> repaint(View& view, std::span<const Rect> regions);

  /// Good until the canvas is resized.
  Pixels pixels() const;
  /// Throws if the file cannot be written.
  void write_png(const std::filesystem::path& file) const;
  Point to_stage(Point pixel) const;
  /// The memory that kept pictures and texts take up.
  std::size_t cached_bytes() const;
  /// Draws every picture and text afresh from now on, as after a change of scale, and tells the
  /// view that it paints next, so that the view foresees all again.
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
  void make_ahead(const std::function<void(Painter&)>& draw) override;
  double width(std::string_view words, Font font) override;
  Rect drawn_part(std::string_view picture) override;
  std::optional<Rect> plate(std::string_view picture) override;

 private:
  /// All that a repaint needs made before its steps can be laid.
  struct Recording;
  /// Writes down steps as the canvas will draw them, and what they need.
  class Recorder;
  struct Painters;

  Typeface& typeface(Font font) { return font.bold ? bold_ : regular_; }
  Size in_pixels(Rect box) const { return {box.width * scale_, box.height * scale_}; }
  /// The most that the pixels of groups may take up.
  std::size_t screen_bytes() const {
    return static_cast<std::size_t>(stage_.width * stage_.height * 4);
  }
  void lay_out_stage();
  /// The whole pixels that a region of the stage touches; empty if it lies outside.
  Rect pixels_of(Rect region) const;
  /// Paints those boxes of pixels, which do not overlap: it writes down the steps of each band,
  /// makes what they need side by side, and then lays the bands side by side. Looking ahead, it
  /// also makes the pictures of what the view foresees, and forgets the groups left unpainted.
  void paint(View& view, std::span<const Rect> boxes, bool looks_ahead);
  /// Cuts the boxes into bands, and writes down in one walk over the view the steps of them all,
  /// with the bands that each figure is drawn on; it gives the bands.
  std::vector<Rect> write_down(const View& view, std::span<const Rect> boxes, Recording& recording);
  /// Lays the bands written down on the screen's pixels, each as soon as it is replayed.
  void lay(std::span<const Rect> bands);
  /// Draws side by side the pictures and texts that were written down as missing, and then the
  /// pixels of the figures kept and the groups started, each after those that it holds.
  void make(Recording& recording);
  /// Draws the steps on a band or a sheet; of steps written down for several bands, those of
  /// `band`, the place of that band among them.
  template <typename On>
  void replay(const Steps& steps, On& on, std::size_t band = 0);
  template <typename On>
  void show_film(On& on, std::string_view name, int frame, Rect box, const Transform& posed,
                 double opacity);
  template <typename On>
  void lay_ink(On& on, const Ink& ink, const Transform& posed, double opacity);
  /// Draws one call of the Painter straight on the sheet.
  void draw_now(const std::function<void(Painter&)>& call);

  const Folder& folder_;
  Typeface regular_;
  Typeface bold_;
  std::unique_ptr<Sheet> sheet_;
  std::unique_ptr<Rasters> rasters_;
  std::unique_ptr<Painters> painters_;
  std::unique_ptr<Steps> written_;  // Of the bands of a repaint.
  std::vector<bool> cleared_;       // Which of them are first cleared to white.
  std::unique_ptr<Film> film_;      // The one last shown.
  std::size_t film_bytes_ = 0;      // What its pictures take up.
  std::unique_ptr<Groups> groups_;  // Of the last repaint, and this one.
  bool has_forgotten_ = true;       // Since the last repaint, which tells its view.

  double scale_ = 1;  // Pixels to a stage unit.
  Rect stage_;        // In pixels.
  Transform base_;    // From the stage's units to pixels on the sheet.
  // The pose of what is drawn straight on the sheet.
  Transform pose_;
  double opacity_ = 1;
};

}  // namespace tolva
