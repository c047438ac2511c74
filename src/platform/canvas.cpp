#include "platform/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <deque>
#include <map>
#include <span>
#include <string>
#include <tuple>
#include <utility>

#include "platform/bands.hpp"
#include "platform/crew.hpp"
#include "platform/film.hpp"
#include "platform/groups.hpp"
#include "platform/rasters.hpp"
#include "platform/sheet.hpp"
#include "platform/steps.hpp"

namespace tolva {
namespace {

constexpr Colour black{0x000000};
constexpr Colour white{0xffffff};
/// Room for a slide with a backdrop and for the menu over it.
constexpr double cached_screens = 2;
/// A band of pixels that stays in a processor's cache while everything in it is drawn, and the
/// fewest rows in one, below which going through the figures once more costs more than it saves.
/// A shape's edges are worked out afresh for each band that it reaches into, so a band is not
/// made smaller than the second level of a cache holds.
constexpr double band_bytes = 1024 * 1024;
constexpr double least_band_rows = 16;
/// The least box whose bands the painting threads share.
constexpr double least_shared_bytes = 256.0 * 1024;
/// Threads that lay the bands of a repaint: more would mostly wait for memory.
constexpr int most_painters = 4;

constexpr Transform scaled(double across, double down, Point shift) {
  return {{across, 0}, {0, down}, shift};
}

/// Adds what of `box` lies outside `other`, in up to four boxes: above it, below it, and beside it.
void add_outside(Rect box, Rect other, std::vector<Rect>& into) {
  const auto add = [&](Rect part) {
    if (!part.empty()) into.push_back(part);
  };
  const Rect common = box & other;
  if (common.empty()) return add(box);
  add({box.x, box.y, box.width, common.y - box.y});
  add({box.x, common.bottom(), box.width, box.bottom() - common.bottom()});
  add({box.x, common.y, common.x - box.x, common.height});
  add({common.right(), common.y, box.right() - common.right(), common.height});
}

/// The rows of each band that a box of pixels is cut into, none of more than a band's bytes. A box
/// of more than a few bands' worth is cut into as many as keep all the painting threads busy: one
/// large band left to the last would otherwise be laid while the others wait.
double rows_of(Size box) {
  const double bytes = 4 * box.width * box.height;
  double count = std::ceil(bytes / band_bytes);
  if (bytes > least_shared_bytes) count = std::ceil(count / most_painters) * most_painters;
  return std::max(least_band_rows, std::ceil(box.height / count));
}

/// Tasks that lay a band noted for a raster on it, in bands of its rows, so that the threads of
/// the crew share a large one. The raster must last until they have run, and then be marked as
/// changed.
void add_laying(const Band& band, cairo_surface_t* raster,
                std::vector<std::function<void()>>& tasks) {
  cairo_surface_flush(raster);
  const Size size = size_of(raster);
  const double rows = rows_of(size);
  const auto count = static_cast<int>(std::ceil(size.height / rows));
  for (int i = 0; i < count; ++i) {
    tasks.emplace_back([&band, raster, part = Rect{0, i * rows, size.width, rows}] {
      // Through a surface of its own, as no two threads may draw through one.
      Sheet sheet(Surface(cairo_image_surface_create_for_data(
          cairo_image_surface_get_data(raster), cairo_image_surface_get_format(raster),
          cairo_image_surface_get_width(raster), cairo_image_surface_get_height(raster),
          cairo_image_surface_get_stride(raster))));
      band.draw_on(sheet, part);
    });
  }
}

/// What has been drawn of an Ink so far, with no colour, pixel for pixel as it lies on the canvas.
struct DrawnInk {
  Sheet sheet;
  Transform transform;
  std::size_t segments = 0;
};

}  // namespace

/// The threads that lay a repaint's bands, each through a sheet of its own on the screen's pixels.
struct Canvas::Painters {
  explicit Painters(int most) : crew(most) {}

  /// From now on the bands are laid on these pixels, which must outlive their use here.
  void paint_on(cairo_surface_t* pixels) {
    sheets.clear();
    for (std::size_t i = 0; i < crew.size(); ++i) {
      sheets.emplace_back(Surface(cairo_image_surface_create_for_data(
          cairo_image_surface_get_data(pixels), cairo_image_surface_get_format(pixels),
          cairo_image_surface_get_width(pixels), cairo_image_surface_get_height(pixels),
          cairo_image_surface_get_stride(pixels))));
    }
  }

  /// The last band added is ready to be laid, and is not to be changed.
  void hand_over() {
    crew.hand_over(
        [this, band = &bands.back()](std::size_t thread) { band->draw_on(sheets[thread]); });
  }

  Crew crew;
  std::vector<Sheet> sheets;  // One for each of the crew's threads.
  std::deque<Band> bands;     // Of this repaint. Each stays where it is while more are added.
};

struct Canvas::Recording {
  /// The pixels of a figure kept or a group started by the repaint, and the steps that draw them.
  struct Made {
    Surface pixels;  // Null if they are not to be drawn after all.
    Rect band;       // The part of them that the steps are drawn on.
    Steps steps;
    int level = 0;  // One more than that of any other made here that it lays down.
    /// Whether they are a kept figure's, which are made after the pictures, as those may make
    /// room by letting others go; and its key and size, under which they are kept.
    bool is_figure = false;
    std::string figure;
    Size size;
  };
  std::vector<Rasters::Wanted> pictures;
  std::vector<Rasters::WantedText> texts;
  std::deque<Made> made;  // Each stays where it is while more are added.
  /// The kept figures of those, by key and exact size.
  std::map<std::tuple<std::string, double, double>, Made*> figures;
  /// The pictures of what the view foresees.
  std::vector<Rasters::Wanted> ahead;

  explicit Recording(Groups& groups) : groups_(groups) {}
  Recording(const Recording&) = delete;
  Recording& operator=(const Recording&) = delete;
  /// A repaint that fails before its groups are drawn forgets them, or their pixels would be laid
  /// down empty.
  ~Recording() {
    if (!is_made) {
      for (const std::uint64_t key : started) groups_.drawn.erase(key);
    }
  }
  std::vector<std::uint64_t> started;  // The groups, by key.
  bool is_made = false;

 private:
  Groups& groups_;
};

/// It decides, once for a repaint, what is drawn how: a figure is kept where it is upright, and a
/// group is laid down as one unless its pixels lack something that changes by itself. Those that
/// are drawn for the first time are written down on lists of their own, upright and solid at the
/// stage's scale, whatever their pose.
class Canvas::Recorder final : public Painter {
 public:
  /// Steps on pixels to which `base` leads from the stage's units; `aside` if they are those of a
  /// figure kept or a group started.
  Recorder(Canvas& canvas, Recording& recording, Steps& steps, const Transform& base,
           Recording::Made* aside = nullptr)
      : canvas_(canvas), recording_(recording), steps_(steps.list), base_(base), aside_(aside) {}

  const Transform& transform() const { return transform_; }
  double opacity() const { return opacity_; }

  void pose(const Transform& transform, double opacity) override {
    transform_ = transform;
    posed_ = base_ * transform;
    opacity_ = opacity;
    steps_.emplace_back(step::Pose{posed_, opacity});
  }
  void fill(const Path& path, Colour colour) override {
    steps_.emplace_back(step::Fill{path, colour});
  }
  void stroke(const Path& path, const Pen& pen) override {
    steps_.emplace_back(step::Stroke{path, pen});
  }
  void text(std::string_view words, Point baseline, Font font, Colour colour) override {
    Typeface& typeface = canvas_.typeface(font);
    const double size = font.size * canvas_.scale_;
    if (!canvas_.rasters_->has_text(words, typeface, size)) {
      recording_.texts.push_back({std::string(words), &typeface, size});
    }
    steps_.emplace_back(step::Text{std::string(words), baseline, &typeface, size, colour});
  }
  void picture(std::string_view name, Rect box) override {
    const Size size = canvas_.in_pixels(box);
    if (!canvas_.rasters_->has_picture(name, size)) {
      recording_.pictures.push_back({std::string(name), size});
    }
    steps_.emplace_back(step::Picture{std::string(name), size, box.centre()});
  }
  void film(std::string_view name, int frame, Rect box) override {
    lacks_ = lacks_ || aside_ != nullptr;
    if (aside_ == nullptr) steps_.emplace_back(step::FilmFrame{std::string(name), frame, box});
  }
  void ink(const Ink& ink) override {
    if (ink.segments.empty()) {
      ink.drawn.reset();
      return;
    }
    lacks_ = lacks_ || aside_ != nullptr;
    if (aside_ == nullptr) steps_.emplace_back(step::Inking{&ink});
  }

  void kept(std::string_view key, Rect box, const std::function<void(Painter&)>& draw) override {
    // A figure that turns or grows for a moment is drawn in that pose: its edges stay sharp, and
    // resampling a large raster would cost more than drawing it. In the pixels of a group that
    // pops in, it is upright, and its raster is the one that it is laid down from once the group
    // is still.
    const double scale = canvas_.scale_;
    const bool upright = posed_.x_axis == Point{scale, 0} && posed_.y_axis == Point{0, scale};
    if (!upright) return draw(*this);
    const Rect reach = box.inset(-hairline);
    const Size size = canvas_.in_pixels(reach);
    if (canvas_.rasters_->has_figure(key, size)) {
      return lay(canvas_.rasters_->figure(key, size, {}), reach.origin());
    }
    auto [made, is_new] =
        recording_.figures.try_emplace({std::string(key), size.width, size.height});
    if (is_new) {
      const Rect band{0, 0, std::ceil(size.width), std::ceil(size.height)};
      made->second = &draw_aside(nullptr, band, reach, draw);
      made->second->is_figure = true;
      made->second->figure = key;
      made->second->size = size;
    }
    if (aside_ != nullptr) aside_->level = std::max(aside_->level, made->second->level + 1);
    steps_.emplace_back(step::Laying{nullptr, reach.origin(), &made->second->pixels});
  }

  void group(std::uint64_t key, Rect box, const Transform& transform, double opacity,
             const Group& draw) override {
    // What is inside something drawn aside is drawn into it as it is.
    if (aside_ != nullptr) return draw(*this, transform, opacity);
    auto& drawn = canvas_.groups_->drawn;
    auto found = drawn.find(key);
    if (found == drawn.end()) {
      // Its first frame costs about what drawing it in its pose would, and the others a copy.
      found = drawn.emplace(key, Groups::Drawn{start(box, draw)}).first;
      recording_.started.push_back(key);
    }
    found->second.is_used = true;
    if (!found->second.raster.surface) return draw(*this, transform, opacity);
    pose(transform, opacity);
    lay(found->second.raster, box.inset(-hairline).origin());
  }

 private:
  /// Writes down what `draw` draws inside `reach`, upright and solid at the stage's scale, to be
  /// drawn on those pixels.
  Recording::Made& draw_aside(Surface pixels, Rect band, Rect reach,
                              const std::function<void(Painter&)>& draw) {
    Recording::Made& made = recording_.made.emplace_back(Recording::Made{std::move(pixels), band});
    const double scale = canvas_.scale_;
    Recorder aside(canvas_, recording_, made.steps, scaled(scale, scale, reach.origin() * -scale),
                   &made);
    aside.pose({}, 1);
    draw(aside);
    // What the pixels of a figure lack, those of a group around it lack too.
    lacks_ = lacks_ || aside.lacks_;
    return made;
  }

  /// The pixels of a group in its first frame, to be drawn; null if there is no room for them, or
  /// if it holds what changes by itself, which would stand still in them.
  Raster start(Rect box, const Group& draw) {
    const Rect reach = box.inset(-hairline);
    Surface pixels = canvas_.groups_->take(canvas_.in_pixels(reach), canvas_.screen_bytes());
    if (!pixels) return {};
    const Size size = size_of(pixels.get());
    Surface raster(cairo_surface_reference(pixels.get()));
    // What the figures walked through before lack is no concern of the group's.
    const bool lacked = std::exchange(lacks_, false);
    Recording::Made& made = draw_aside(std::move(pixels), {0, 0, size.width, size.height}, reach,
                                       [&](Painter& on) { draw(on, {}, 1); });
    if (std::exchange(lacks_, lacked)) {
      made = {};
      return {};
    }
    return {std::move(raster), {}};
  }

  /// Lays down the pixels of a kept figure or a group, which have no corner of their own.
  void lay(const Raster& raster, Point at) {
    steps_.emplace_back(step::Laying{Surface(cairo_surface_reference(raster.surface.get())), at});
  }

  Canvas& canvas_;
  Recording& recording_;
  std::vector<Step>& steps_;
  Transform base_;
  Recording::Made* aside_;
  Transform transform_;  // Of the last pose.
  Transform posed_;      // The same, to the pixels.
  double opacity_ = 1;
  bool lacks_ = false;  // A film or ink was left out of what is drawn aside.
};

Canvas::Canvas(const Folder& folder, int pixel_width, int pixel_height)
    : folder_(folder),
      regular_(folder, "Andika-Regular.ttf"),
      bold_(folder, "Andika-Bold.ttf"),
      painters_(std::make_unique<Painters>(most_painters)),
      written_(std::make_unique<Steps>()) {
  resize(pixel_width, pixel_height);
}

Canvas::~Canvas() = default;

void Canvas::resize(int pixel_width, int pixel_height) {
  const Size screen{std::max(1.0, 1.0 * pixel_width), std::max(1.0, 1.0 * pixel_height)};
  Surface surface = make_surface(CAIRO_FORMAT_RGB24, screen);
  if (!surface) throw std::runtime_error("there is no room for a picture of that size");
  sheet_ = std::make_unique<Sheet>(std::move(surface));
  lay_out_stage();
}

void Canvas::paint_on(Pixels pixels) {
  sheet_ = std::make_unique<Sheet>(Surface(cairo_image_surface_create_for_data(
      reinterpret_cast<unsigned char*>(pixels.data), CAIRO_FORMAT_RGB24, pixels.width,
      pixels.height, pixels.width * sizeof *pixels.data)));
  sheet_->clear(black);
  lay_out_stage();
}

void Canvas::lay_out_stage() {
  const Size screen = size_of(sheet_->surface());
  const double scale = std::min(screen.width / stage_box.width, screen.height / stage_box.height);
  const Size stage{std::round(stage_box.width * scale), std::round(stage_box.height * scale)};
  stage_ = {std::floor((screen.width - stage.width) / 2),
            std::floor((screen.height - stage.height) / 2), stage.width, stage.height};
  // A window is given new pixels whenever it is shown again, mostly at the same size.
  const bool is_rescaled = scale != std::exchange(scale_, scale);
  if (is_rescaled || !rasters_) forget_pictures();

  base_ = scaled(scale_, scale_, stage_.origin());
  painters_->paint_on(sheet_->surface());
  sheet_->clip(stage_);
  sheet_->clear(white);
  pose({}, 1);
}

void Canvas::forget_pictures() {
  const double screen_bytes = stage_.width * stage_.height * sizeof(std::uint32_t);
  rasters_ = std::make_unique<Rasters>(folder_, cached_screens * screen_bytes);
  rasters_->leave_room(film_bytes_);
  groups_ = std::make_unique<Groups>();
  has_forgotten_ = true;
}

Rect Canvas::pixels_of(Rect region) const {
  if (region.empty()) return {};
  const Rect box = whole(scaled(scale_, scale_, stage_.origin())(region)) & stage_;
  return stage_.contains(box) ? box : Rect{};
}

PixelRect Canvas::repaint(View& view, Rect region) {
  const Rect box = pixels_of(region);
  if (box.empty()) return {};
  paint(view, std::span(&box, 1), false);
  return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
          static_cast<int>(box.height)};
}

std::vector<PixelRect> Canvas::repaint(View& view, std::span<const Rect> regions) {
  // The bands of one round must not share a pixel.
  std::vector<Rect> boxes;
  for (const Rect& region : regions) {
    const Rect box = pixels_of(region);
    if (box.empty()) continue;
    std::vector<Rect> pieces{box};
    for (const Rect& other : boxes) {
      std::vector<Rect> outside;
      for (const Rect& piece : pieces) add_outside(piece, other, outside);
      pieces.swap(outside);
    }
    boxes.insert(boxes.end(), pieces.begin(), pieces.end());
  }
  paint(view, boxes, true);
  std::vector<PixelRect> painted;
  painted.reserve(boxes.size());
  for (const Rect& box : boxes) {
    painted.push_back({static_cast<int>(box.x), static_cast<int>(box.y),
                       static_cast<int>(box.width), static_cast<int>(box.height)});
  }
  return painted;
}

void Canvas::paint(View& view, std::span<const Rect> boxes, bool looks_ahead) {
  if (std::exchange(has_forgotten_, false)) view.forget_foreseen();
  Recording recording(*groups_);
  const std::vector<Rect> bands = write_down(view, boxes, recording);
  // Whatever comes on unseen, to fade or grow in, mostly does so over the next few frames: each
  // would otherwise wait for its pictures to be drawn from their files.
  if (looks_ahead) {
    PictureFinder finder(scale_, recording.ahead);
    view.foresee(finder);
  }
  make(recording);
  lay(bands);
  if (looks_ahead) {
    // Those that there was no room to make side by side.
    for (const auto& [name, size] : recording.ahead) rasters_->picture(name, size);
    // The pixels of a group that was not painted this time are of a motion that has ended.
    groups_->forget_unused();
  }
}

std::vector<Rect> Canvas::write_down(const View& view, std::span<const Rect> boxes,
                                     Recording& recording) {
  // Band by band, so that each is drawn on from start to finish while the processor's cache holds
  // it, rather than all of a large box going to and from memory for every layer of the slide.
  std::vector<Rect> bands;
  for (const Rect& box : boxes) {
    const double rows = rows_of(box.size());
    const auto count = static_cast<int>(std::ceil(box.height / rows));
    for (int band = 0; band < count; ++band) {
      const double top = box.y + band * rows;
      bands.push_back({box.x, top, box.width, std::min(rows, box.bottom() - top)});
    }
  }
  // The list of steps keeps its room from one repaint to the next.
  written_->list.clear();  // Of a repaint that failed, if any.
  written_->bands.clear();
  cleared_.assign(bands.size(), false);
  std::vector<Rect> on_stage;
  on_stage.reserve(bands.size());
  for (std::size_t band = 0; band < bands.size(); ++band) {
    const Point corner = to_stage(bands[band].origin());
    on_stage.push_back(
        {corner.x, corner.y, bands[band].width / scale_, bands[band].height / scale_});
    cleared_[band] = !view.hides(on_stage.back());
  }
  Recorder recorder(*this, recording, *written_, base_);
  view.paint(recorder, on_stage, [this](std::span<const std::size_t> seen) {
    const std::size_t first = written_->bands.size();
    written_->bands.insert(written_->bands.end(), seen.begin(), seen.end());
    written_->list.emplace_back(step::Within{first, written_->bands.size()});
  });
  return bands;
}

void Canvas::lay(std::span<const Rect> bands) {
  cairo_surface_flush(sheet_->surface());
  {
    // Whatever happens, the bands handed over are drawn before the figures may change.
    struct Round {
      Painters& painters;
      ~Round() {
        painters.crew.finish();
        painters.bands.clear();
      }
    } round{*painters_};
    // All in one round, so that the small boxes of a tick are laid side by side too.
    painters_->crew.start(bands.size());
    for (std::size_t band = 0; band < bands.size(); ++band) {
      Band& on = painters_->bands.emplace_back(bands[band]);
      if (cleared_[band]) on.clear(white);
      replay(*written_, on, band);
      painters_->hand_over();
    }
  }
  written_->list.clear();
  written_->bands.clear();
  cairo_surface_mark_dirty(sheet_->surface());
}

void Canvas::make(Recording& recording) {
  recording.pictures.insert(recording.pictures.end(), recording.ahead.begin(),
                            recording.ahead.end());
  const auto share = [this](std::span<const std::function<void()>> tasks) {
    painters_->crew.share(tasks);
  };
  rasters_->make(recording.pictures, recording.texts, share);
  // Then the figures kept and the groups started, with those pictures in them, and each after the
  // others that it holds. Each is gone through here, on a band of its own, whose pixels the
  // threads of the crew then lay between them.
  int top = -1;
  for (const Recording::Made& made : recording.made) top = std::max(top, made.level);
  for (int level = 0; level <= top; ++level) {
    std::deque<Band> bands;
    std::vector<std::function<void()>> tasks;
    for (Recording::Made& made : recording.made) {
      if (made.level != level) continue;
      if (made.is_figure) {
        rasters_->figure(made.figure, made.size, [&made]() -> Raster {
          Surface pixels = make_surface(CAIRO_FORMAT_ARGB32, made.size);
          made.pixels.reset(cairo_surface_reference(pixels.get()));
          return {std::move(pixels), {}};
        });
      }
      if (!made.pixels) continue;
      Band& band = bands.emplace_back(made.band);
      replay(made.steps, band);
      add_laying(band, made.pixels.get(), tasks);
    }
    share(tasks);
    for (Recording::Made& made : recording.made) {
      if (made.level == level && made.pixels) cairo_surface_mark_dirty(made.pixels.get());
    }
  }
  recording.is_made = true;
}

template <typename On>
void Canvas::replay(const Steps& steps, On& on, std::size_t band) {
  Transform posed = base_;
  double opacity = 1;
  const auto faded = [&](Colour colour) { return Colour{colour.rgb, colour.opacity * opacity}; };
  // A raster has the size of the thing at rest, whatever the pose, so one serves a whole motion.
  const auto stamp = [&](cairo_surface_t* raster, Point corner, Point at, Colour tint) {
    const double unit = 1 / scale_;
    on.stamp(raster, posed * scaled(unit, unit, at + corner * unit), faded(tint));
  };
  bool is_drawn = true;  // Whether the steps so far are of a figure on this band.
  for (const Step& step : steps.list) {
    if (const auto* within = std::get_if<step::Within>(&step)) {
      const auto seen = std::span(steps.bands).subspan(within->first, within->end - within->first);
      is_drawn = std::ranges::binary_search(seen, band);
      continue;
    }
    if (!is_drawn) continue;
    std::visit(Either{
                   [&](const step::Pose& pose) {
                     std::tie(posed, opacity) = std::pair(pose.posed, pose.opacity);
                   },
                   [&](const step::Fill& fill) { on.fill(fill.path, posed, faded(fill.colour)); },
                   [&](const step::Stroke& stroke) {
                     const Pen& pen = stroke.pen;
                     on.stroke(stroke.path, posed, {faded(pen.colour), pen.width, pen.dash});
                   },
                   [&](const step::Text& text) {
                     const Raster& raster = rasters_->text(text.words, *text.typeface, text.size);
                     stamp(raster.surface.get(), raster.corner, text.baseline, text.colour);
                   },
                   [&](const step::Picture& picture) {
                     const Raster& raster = rasters_->picture(picture.name, picture.size);
                     stamp(raster.surface.get(), raster.corner, picture.middle, {});
                   },
                   [&](const step::Laying& laying) {
                     stamp((laying.made != nullptr ? *laying.made : laying.raster).get(), {},
                           laying.at, {});
                   },
                   [&](const step::FilmFrame& film) {
                     show_film(on, film.name, film.frame, film.box, posed, opacity);
                   },
                   [&](const step::Inking& inking) { lay_ink(on, *inking.ink, posed, opacity); },
                   [](const step::Within&) {},
               },
               step);
  }
}

Pixels Canvas::pixels() const {
  cairo_surface_t* surface = sheet_->surface();
  cairo_surface_flush(surface);
  return {reinterpret_cast<std::uint32_t*>(cairo_image_surface_get_data(surface)),
          cairo_image_surface_get_width(surface), cairo_image_surface_get_height(surface)};
}

void Canvas::write_png(const std::filesystem::path& file) const {
  if (cairo_surface_write_to_png(sheet_->surface(), file.c_str()) != CAIRO_STATUS_SUCCESS) {
    throw std::runtime_error("cannot write " + file.string());
  }
}

Point Canvas::to_stage(Point pixel) const {
  return (pixel - stage_.origin()) * (1 / scale_);
}

void Canvas::let_film_catch_up() {
  if (film_) film_->wait_for_lookahead();
}

std::size_t Canvas::cached_bytes() const {
  return rasters_->bytes();
}

void Canvas::draw_now(const std::function<void(Painter&)>& call) {
  Recording recording(*groups_);
  Steps steps;
  Recorder recorder(*this, recording, steps, base_);
  recorder.pose(pose_, opacity_);
  call(recorder);
  pose_ = recorder.transform();
  opacity_ = recorder.opacity();
  make(recording);
  replay(steps, *sheet_);
}

void Canvas::pose(const Transform& transform, double opacity) {
  pose_ = transform;
  opacity_ = opacity;
}

void Canvas::fill(const Path& path, Colour colour) {
  draw_now([&](Painter& on) { on.fill(path, colour); });
}

void Canvas::stroke(const Path& path, const Pen& pen) {
  draw_now([&](Painter& on) { on.stroke(path, pen); });
}

void Canvas::text(std::string_view words, Point baseline, Font font, Colour colour) {
  draw_now([&](Painter& on) { on.text(words, baseline, font, colour); });
}

void Canvas::picture(std::string_view name, Rect box) {
  draw_now([&](Painter& on) { on.picture(name, box); });
}

void Canvas::film(std::string_view name, int frame, Rect box) {
  draw_now([&](Painter& on) { on.film(name, frame, box); });
}

void Canvas::ink(const Ink& ink) {
  draw_now([&](Painter& on) { on.ink(ink); });
}

void Canvas::kept(std::string_view key, Rect box, const std::function<void(Painter&)>& draw) {
  draw_now([&](Painter& on) { on.kept(key, box, draw); });
}

void Canvas::group(std::uint64_t key, Rect box, const Transform& transform, double opacity,
                   const Group& draw) {
  draw_now([&](Painter& on) { on.group(key, box, transform, opacity, draw); });
}

void Canvas::make_ahead(const std::function<void(Painter&)>& draw) {
  Recording recording(*groups_);
  PictureFinder finder(scale_, recording.ahead);
  draw(finder);
  make(recording);
  for (const auto& [name, size] : recording.ahead) rasters_->picture(name, size);
}

double Canvas::width(std::string_view words, Font font) {
  return typeface(font).width(words, font.size);
}

Rect Canvas::drawn_part(std::string_view picture) {
  return rasters_->drawn_part(picture);
}

std::optional<Rect> Canvas::plate(std::string_view picture) {
  return rasters_->plate(picture);
}

template <typename On>
void Canvas::show_film(On& on, std::string_view name, int frame, Rect box, const Transform& posed,
                       double opacity) {
  const auto file = folder_.find("films/" + std::string(name) + ".ogv");
  if (!file || box.empty()) return;
  const bool is_new = !film_ || film_->file() != *file;
  if (is_new) {
    film_.reset();  // Two films' pictures and decoders at once would raise the peak of memory.
    film_ = std::make_unique<Film>(*file);
  }
  // Upright, as a film mostly is, it comes at the size it is shown at.
  const bool upright =
      posed.x_axis.y == 0 && posed.y_axis.x == 0 && posed.x_axis.x > 0 && posed.y_axis.y > 0;
  const Rect pixels = posed(box);
  const Rect fitted{std::round(pixels.x), std::round(pixels.y), std::round(pixels.width),
                    std::round(pixels.height)};
  cairo_surface_t* still = film_->frame(frame, upright ? fitted.size() : Size{});
  if (still == nullptr) return;
  const Size size = size_of(still);
  if (is_new) {
    // The frame shown, the next, and the decoder's own planes of about the same size. The two
    // resized come on top of the pictures, which a slide with a film mostly has few of.
    const Size natural = film_->natural_size();
    film_bytes_ = static_cast<std::size_t>(3 * 4 * natural.width * natural.height);
    rasters_->leave_room(film_bytes_);
  }
  if (upright && size == fitted.size()) {
    on.stamp(still, {.shift = fitted.origin()}, {0, opacity});
    return;
  }
  const Transform to_box = scaled(box.width / size.width, box.height / size.height, box.origin());
  on.stamp(still, posed * to_box, {0, opacity});
}

template <typename On>
void Canvas::lay_ink(On& on, const Ink& ink, const Transform& posed, double opacity) {
  auto drawn = std::static_pointer_cast<DrawnInk>(ink.drawn);
  if (!drawn || drawn->transform != posed || drawn->segments > ink.segments.size()) {
    Surface surface = make_surface(CAIRO_FORMAT_A8, size_of(sheet_->surface()));
    if (!surface) return;
    ink.drawn = drawn = std::make_shared<DrawnInk>(DrawnInk{Sheet(std::move(surface)), posed});
  }
  for (const auto& [from, to] : std::span(ink.segments).subspan(drawn->segments)) {
    drawn->sheet.stroke(Path::line(from, to), posed, {{}, ink.pen.width, ink.pen.dash});
  }
  drawn->segments = ink.segments.size();
  on.stamp(drawn->sheet.surface(), {}, {ink.pen.colour.rgb, ink.pen.colour.opacity * opacity});
}

}  // namespace tolva
