#include "platform/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <deque>
#include <span>
#include <unordered_map>

#include "platform/bands.hpp"
#include "platform/crew.hpp"
#include "platform/film.hpp"
#include "platform/rasters.hpp"
#include "platform/sheet.hpp"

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

/// What is to be drawn on the pixels of a raster, noted on a band of their size.
struct Noted {
  Band band{Rect{}};
  Surface raster;  // Null if there is none to draw on.
};

/// Lays each band on its raster, the threads of the crew sharing a large one by rows.
void lay(Crew& crew, const std::deque<Noted>& noted) {
  std::vector<std::function<void()>> tasks;
  for (const Noted& note : noted) {
    if (note.raster) add_laying(note.band, note.raster.get(), tasks);
  }
  crew.share(tasks);
  for (const Noted& note : noted) {
    if (note.raster) cairo_surface_mark_dirty(note.raster.get());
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

/// The pixels of each group being painted as one, for the frames of its motion.
struct Canvas::Groups {
  struct Drawn {
    Raster raster;  // Null if the group cannot be drawn as one.
    bool is_used = false;
  };
  std::unordered_map<std::uint64_t, Drawn> drawn;
  std::size_t bytes = 0;  // Theirs, and the spare's.
  /// The pixels of a group that is over, for the next. New pages cost the system some fifty times
  /// what clearing these does: a millisecond for those of a card.
  Surface spare;

  /// Cleared pixels of that size, in the spare's if it is large enough; null if there is no room.
  Surface take(Size size, std::size_t most_bytes) {
    const int width = static_cast<int>(std::ceil(size.width));
    const int height = static_cast<int>(std::ceil(size.height));
    if (spare && width <= cairo_image_surface_get_width(spare.get()) &&
        height <= cairo_image_surface_get_height(spare.get())) {
      unsigned char* data = cairo_image_surface_get_data(spare.get());
      const int stride = cairo_image_surface_get_stride(spare.get());
      cairo_surface_flush(spare.get());
      for (int y = 0; y < height; ++y)
        std::memset(data + std::ptrdiff_t{y} * stride, 0, std::size_t{4} * width);
      Surface part(
          cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, width, height, stride));
      // Which holds the spare for as long as it lasts.
      if (cairo_surface_set_user_data(part.get(), &whole_key, spare.get(), destroy) !=
          CAIRO_STATUS_SUCCESS) {
        return nullptr;
      }
      static_cast<void>(spare.release());  // The part holds it now.
      return part;
    }
    const std::size_t wanted = bytes_of(width, height);
    if (bytes + wanted > most_bytes) drop_spare();
    if (bytes + wanted > most_bytes) return nullptr;
    Surface made = make_surface(CAIRO_FORMAT_ARGB32, size);
    if (made) bytes += wanted;
    return made;
  }

  /// Forgets those that were not painted since the last time, but keeps the largest pixels.
  void forget_unused() {
    for (auto entry = drawn.begin(); entry != drawn.end();) {
      if (std::exchange(entry->second.is_used, false)) {
        ++entry;
        continue;
      }
      if (cairo_surface_t* raster = entry->second.raster.surface.get()) {
        auto* whole =
            static_cast<cairo_surface_t*>(cairo_surface_get_user_data(raster, &whole_key));
        Surface pixels(cairo_surface_reference(whole != nullptr ? whole : raster));
        if (!spare || bytes_of(pixels.get()) > bytes_of(spare.get())) std::swap(spare, pixels);
        if (pixels) bytes -= bytes_of(pixels.get());
      }
      entry = drawn.erase(entry);
    }
  }

 private:
  static constexpr cairo_user_data_key_t whole_key{};
  static void destroy(void* surface) {
    cairo_surface_destroy(static_cast<cairo_surface_t*>(surface));
  }
  static std::size_t bytes_of(int width, int height) {
    return std::size_t{4} * static_cast<std::size_t>(width) * static_cast<std::size_t>(height);
  }
  static std::size_t bytes_of(cairo_surface_t* surface) {
    return bytes_of(cairo_image_surface_get_width(surface),
                    cairo_image_surface_get_height(surface));
  }
  void drop_spare() {
    if (spare) bytes -= bytes_of(spare.get());
    spare.reset();
  }
};

class Canvas::Gatherer final : public Painter {
 public:
  explicit Gatherer(Canvas& canvas) : canvas_(canvas) {}

  std::vector<Rasters::Wanted> wanted;
  std::vector<Rasters::WantedText> texts;
  /// A group that the repaint draws for the first time, and how.
  struct Starting {
    std::uint64_t key;
    Rect box;
    Group draw;
  };
  std::vector<Starting> starting;
  /// Whether the repaint keeps any figure that is not kept yet.
  bool has_new_figures = false;
  /// What comes on unseen is drawn as it is, and only its pictures are made ahead.
  bool takes_groups = true;

  void pose(const Transform&, double opacity) override { opacity_ = opacity; }
  void fill(const Path&, Colour) override {}
  void stroke(const Path&, const Pen&) override {}
  void film(std::string_view, int, Rect) override {}
  void ink(const Ink&) override {}

  void text(std::string_view words, Point, Font font, Colour) override {
    // As the canvas: a text that cannot be seen yet is not drawn.
    if (opacity_ <= 0) return;
    Typeface& typeface = canvas_.typeface(font);
    const double size = font.size * canvas_.scale_;
    if (!canvas_.rasters_->has_text(words, typeface, size)) {
      texts.push_back({std::string(words), &typeface, size});
    }
  }
  void picture(std::string_view name, Rect box) override {
    const Size size = canvas_.in_pixels(box);
    if (!canvas_.rasters_->has_picture(name, size)) wanted.push_back({std::string(name), size});
  }
  void kept(std::string_view key, Rect box, const std::function<void(Painter&)>& draw) override {
    if (canvas_.rasters_->has_figure(key, canvas_.in_pixels(box.inset(-hairline)))) return;
    has_new_figures = has_new_figures || takes_groups;
    ++depth_;  // A draw that throws ends the repaint, and the gathering with it.
    draw(*this);
    --depth_;
  }
  void group(std::uint64_t key, Rect box, const Transform& transform, double opacity,
             const Group& draw) override {
    const auto found = canvas_.groups_->drawn.find(key);
    if (found != canvas_.groups_->drawn.end() && found->second.raster.surface) return;
    // As the canvas will: what is inside something kept is drawn into it as it is.
    if (found == canvas_.groups_->drawn.end() && takes_groups && depth_ == 0 && opacity > 0) {
      if (std::ranges::find(starting, key, &Starting::key) != starting.end()) return;
      starting.push_back({key, box, draw});
    }
    ++depth_;
    draw(*this, transform, opacity);
    --depth_;
  }

 private:
  Canvas& canvas_;
  int depth_ = 0;  // Of groups and kept figures around what is being drawn.
  double opacity_ = 1;
};

/// Goes through a repaint once its pictures are made, and notes on a band of its own each figure
/// that it keeps for the first time, as the canvas would draw it: upright and seen, and not inside
/// another such figure. The groups that it starts are gone through as they will be, upright.
class Canvas::Noter final : public Painter {
 public:
  explicit Noter(Canvas& canvas) : canvas_(canvas) {}

  std::deque<Noted> noted;

  void pose(const Transform& transform, double opacity) override {
    transform_ = transform;
    opacity_ = opacity;
  }
  void fill(const Path&, Colour) override {}
  void stroke(const Path&, const Pen&) override {}
  void text(std::string_view, Point, Font, Colour) override {}
  void picture(std::string_view, Rect) override {}
  void film(std::string_view, int, Rect) override {}
  void ink(const Ink&) override {}

  void kept(std::string_view key, Rect box, const std::function<void(Painter&)>& draw) override {
    const bool upright = transform_.x_axis == Point{1, 0} && transform_.y_axis == Point{0, 1};
    if (opacity_ <= 0 || !upright) return;
    const Rect reach = box.inset(-hairline);
    const Size size = canvas_.in_pixels(reach);
    if (canvas_.rasters_->has_figure(key, size)) return;
    Noted& note = noted.emplace_back();
    const Raster& raster = canvas_.rasters_->figure(key, size, [&] {
      note.band = Band({0, 0, std::ceil(size.width), std::ceil(size.height)});
      return canvas_.draw_aside(
          reach, [&] { draw(canvas_); }, nullptr, &note.band);
    });
    note.raster.reset(cairo_surface_reference(raster.surface.get()));
  }
  void group(std::uint64_t key, Rect, const Transform& transform, double opacity,
             const Group& draw) override {
    const auto found = canvas_.groups_->drawn.find(key);
    if (found != canvas_.groups_->drawn.end() && found->second.raster.surface) return;
    const bool starts = found == canvas_.groups_->drawn.end() && depth_ == 0 && opacity > 0;
    ++depth_;
    if (starts) {
      draw(*this, {}, 1);
    } else {
      draw(*this, transform, opacity);
    }
    --depth_;
  }

 private:
  Canvas& canvas_;
  Transform transform_;
  double opacity_ = 1;
  int depth_ = 0;  // Of groups around what is being drawn.
};

Canvas::Canvas(const Folder& folder, int pixel_width, int pixel_height)
    : folder_(folder),
      regular_(folder, "Andika-Regular.ttf"),
      bold_(folder, "Andika-Bold.ttf"),
      painters_(std::make_unique<Painters>(most_painters)) {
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
}

Rect Canvas::pixels_of(Rect region) const {
  if (region.empty()) return {};
  const Rect box = whole(scaled(scale_, scale_, stage_.origin())(region)) & stage_;
  return stage_.contains(box) ? box : Rect{};
}

PixelRect Canvas::repaint(const View& view, Rect region) {
  const Rect box = pixels_of(region);
  if (box.empty()) return {};
  paint(view, std::span(&box, 1));
  return {static_cast<int>(box.x), static_cast<int>(box.y), static_cast<int>(box.width),
          static_cast<int>(box.height)};
}

void Canvas::paint(const View& view, std::span<const Rect> boxes) {
  // Band by band, so that each is drawn on from start to finish while the processor's cache holds
  // it, rather than all of a large box going to and from memory for every layer of the slide.
  const auto bands_of = [](Rect box) {
    return static_cast<int>(std::ceil(box.height / rows_of(box.size())));
  };
  std::size_t bands = 0;
  for (const Rect& box : boxes) bands += static_cast<std::size_t>(bands_of(box));
  cairo_surface_flush(sheet_->surface());
  {
    // Whatever happens, the bands handed over are drawn before the figures may change.
    struct Round {
      Painters& painters;
      Band*& band;
      ~Round() {
        band = nullptr;
        painters.crew.finish();
        painters.bands.clear();
      }
    } round{*painters_, band_};
    // All in one round, so that the small boxes of a tick are laid side by side too.
    painters_->crew.start(bands);
    for (const Rect& box : boxes) {
      const double rows = rows_of(box.size());
      for (int band = 0; band < bands_of(box); ++band) {
        const double top = box.y + band * rows;
        band_ = &painters_->bands.emplace_back(
            Rect{box.x, top, box.width, std::min(rows, box.bottom() - top)});
        const Point corner = to_stage(band_->box().origin());
        const Rect on_stage{corner.x, corner.y, band_->box().width / scale_,
                            band_->box().height / scale_};
        if (!view.hides(on_stage)) band_->clear(white);
        view.paint(*this, on_stage);
        painters_->hand_over();
      }
    }
  }
  cairo_surface_mark_dirty(sheet_->surface());
}

void Canvas::make_ahead(const View& view, std::span<const Rect> regions) {
  Gatherer gatherer(*this);
  for (const Rect& region : regions) view.paint(gatherer, region);
  gatherer.takes_groups = false;
  view.foresee(gatherer);
  const auto share = [this](std::span<const std::function<void()>> tasks) {
    painters_->crew.share(tasks);
  };
  rasters_->make(gatherer.wanted, gatherer.texts, share);
  // Then the figures that it keeps, with those pictures in them, and the groups, with those
  // figures in them. Each is gone through here, on a band of its own, whose pixels the threads of
  // the crew then lay between them.
  if (gatherer.has_new_figures) {
    Noter noter(*this);
    for (const Rect& region : regions) view.paint(noter, region);
    lay(painters_->crew, noter.noted);
  }
  std::deque<Noted> groups;
  for (const Gatherer::Starting& group : gatherer.starting) {
    Noted& note = groups.emplace_back();
    Groups::Drawn drawn{start_group(group.box, group.draw, &note.band)};
    note.raster.reset(cairo_surface_reference(drawn.raster.surface.get()));
    groups_->drawn.emplace(group.key, std::move(drawn));
  }
  lay(painters_->crew, groups);
}

std::vector<PixelRect> Canvas::repaint(const View& view, std::span<const Rect> regions) {
  make_ahead(view, regions);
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
  paint(view, boxes);
  // Whatever comes on unseen, to fade or grow in, mostly does so over the next few frames: each
  // would otherwise wait for its pictures to be drawn from their files.
  view.foresee(*this);
  // The pixels of a group that was not painted this time are of a motion that has ended.
  groups_->forget_unused();
  std::vector<PixelRect> painted;
  painted.reserve(boxes.size());
  for (const Rect& box : boxes) {
    painted.push_back({static_cast<int>(box.x), static_cast<int>(box.y),
                       static_cast<int>(box.width), static_cast<int>(box.height)});
  }
  return painted;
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

template <typename Call>
void Canvas::draw(const Call& call) {
  if (Band* band = is_aside_ ? noting_ : band_) {
    call(*band);
  } else {
    call(*sheet_);
  }
}

void Canvas::pose(const Transform& transform, double opacity) {
  posed_ = base_ * transform;
  opacity_ = opacity;
}

void Canvas::fill(const Path& path, Colour colour) {
  draw([&](auto& on) { on.fill(path, posed_, faded(colour)); });
}

void Canvas::stroke(const Path& path, const Pen& pen) {
  draw([&](auto& on) { on.stroke(path, posed_, {faded(pen.colour), pen.width, pen.dash}); });
}

/// A raster has the size of the thing at rest, whatever the pose, so one serves a whole motion.
void Canvas::stamp(const Raster& raster, Point at, Colour tint) {
  const double unit = 1 / scale_;
  draw([&](auto& on) {
    on.stamp(raster.surface.get(), posed_ * scaled(unit, unit, at + raster.corner * unit),
             faded(tint));
  });
}

void Canvas::text(std::string_view words, Point baseline, Font font, Colour colour) {
  if (is_unseen()) return;  // A menu fades in with hundreds of them.
  stamp(rasters_->text(words, typeface(font), font.size * scale_), baseline, colour);
}

double Canvas::width(std::string_view words, Font font) {
  return typeface(font).width(words, font.size);
}

void Canvas::picture(std::string_view name, Rect box) {
  stamp(rasters_->picture(name, in_pixels(box)), box.centre(), {});
}

void Canvas::film(std::string_view name, int frame, Rect box) {
  is_lacking_ = is_lacking_ || is_aside_;
  if (is_unseen() || is_aside_) return;
  const auto file = folder_.find("films/" + std::string(name) + ".ogv");
  if (!file || box.empty()) return;
  const bool is_new = !film_ || film_->file() != *file;
  if (is_new) {
    film_.reset();  // Two films' pictures and decoders at once would raise the peak of memory.
    film_ = std::make_unique<Film>(*file);
  }
  // Upright, as a film mostly is, it comes at the size it is shown at.
  const bool upright =
      posed_.x_axis.y == 0 && posed_.y_axis.x == 0 && posed_.x_axis.x > 0 && posed_.y_axis.y > 0;
  const Rect pixels = posed_(box);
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
    draw([&](auto& on) { on.stamp(still, {.shift = fitted.origin()}, faded({})); });
    return;
  }
  const Transform to_box = scaled(box.width / size.width, box.height / size.height, box.origin());
  draw([&](auto& on) { on.stamp(still, posed_ * to_box, faded({})); });
}

Raster Canvas::draw_aside(Rect reach, const std::function<void()>& draw, std::unique_ptr<Sheet> on,
                          Band* noting) {
  if (!on) {
    Surface pixels = make_surface(CAIRO_FORMAT_ARGB32, in_pixels(reach));
    if (!pixels) return {};
    on = std::make_unique<Sheet>(std::move(pixels));
  }
  Surface drawn(cairo_surface_reference(on->surface()));
  struct Aside {
    Canvas& canvas;
    std::unique_ptr<Sheet> sheet;
    Transform base = canvas.base_;
    Transform posed = canvas.posed_;
    double opacity = canvas.opacity_;
    bool was_aside = canvas.is_aside_;
    bool is_lacking = canvas.is_lacking_;
    Band* noting = canvas.noting_;
    ~Aside() {
      canvas.noting_ = noting;
      canvas.sheet_.swap(sheet);
      canvas.base_ = base;
      canvas.posed_ = posed;
      canvas.opacity_ = opacity;
      canvas.is_aside_ = was_aside;
      // What the pixels of a figure lack, those of a group around it lack too.
      canvas.is_lacking_ = (was_aside && is_lacking) || canvas.is_lacking_;
    }
  } aside{*this, std::move(on)};
  sheet_.swap(aside.sheet);
  is_aside_ = true;
  is_lacking_ = false;
  noting_ = noting;
  base_ = scaled(scale_, scale_, reach.origin() * -scale_);
  pose({}, 1);
  draw();
  return {std::move(drawn), {}};
}

void Canvas::kept(std::string_view key, Rect box, const std::function<void(Painter&)>& draw) {
  // A figure that turns or grows for a moment is drawn in that pose: its edges stay sharp, and
  // resampling a large raster would cost more than drawing it. In the pixels of a group that pops
  // in, it is upright, and its raster is the one that it is laid down from once the group is still.
  const bool upright = posed_.x_axis == Point{scale_, 0} && posed_.y_axis == Point{0, scale_};
  if (is_unseen() || !upright) return draw(*this);
  const Rect reach = box.inset(-hairline);
  const Size size = in_pixels(reach);
  const Raster& raster =
      rasters_->figure(key, size, [&] { return draw_aside(reach, [&] { draw(*this); }); });
  stamp(raster, reach.origin(), {});
}

void Canvas::group(std::uint64_t key, Rect box, const Transform& transform, double opacity,
                   const Group& draw) {
  // Its own opacity tells: the last pose may be of something else, such as what is foreseen.
  if (opacity <= 0 || is_aside_) return draw(*this, transform, opacity);
  const Rect reach = box.inset(-hairline);
  auto found = groups_->drawn.find(key);
  if (found == groups_->drawn.end()) {
    // Its first frame costs about what drawing it in its pose would, and the others a copy.
    found = groups_->drawn.emplace(key, Groups::Drawn{start_group(box, draw)}).first;
  }
  found->second.is_used = true;
  if (!found->second.raster.surface) return draw(*this, transform, opacity);
  pose(transform, opacity);
  stamp(found->second.raster, reach.origin(), {});
}

Raster Canvas::start_group(Rect box, const Group& draw, Band* noting) {
  const Rect reach = box.inset(-hairline);
  Surface pixels = groups_->take(in_pixels(reach), screen_bytes());
  if (!pixels) return {};
  const Size size = size_of(pixels.get());
  if (noting != nullptr) *noting = Band({0, 0, size.width, size.height});
  Raster raster = draw_aside(
      reach, [&] { draw(*this, {}, 1); }, std::make_unique<Sheet>(std::move(pixels)), noting);
  // A film or ink would stand still in it.
  return is_lacking_ ? Raster{} : std::move(raster);
}

void Canvas::ink(const Ink& ink) {
  if (ink.segments.empty()) {
    ink.drawn.reset();
    return;
  }
  is_lacking_ = is_lacking_ || is_aside_;
  if (is_unseen() || is_aside_) return;
  auto drawn = std::static_pointer_cast<DrawnInk>(ink.drawn);
  if (!drawn || drawn->transform != posed_ || drawn->segments > ink.segments.size()) {
    Surface surface = make_surface(CAIRO_FORMAT_A8, size_of(sheet_->surface()));
    if (!surface) return;
    ink.drawn = drawn = std::make_shared<DrawnInk>(DrawnInk{Sheet(std::move(surface)), posed_});
  }
  for (const auto& [from, to] : std::span(ink.segments).subspan(drawn->segments)) {
    drawn->sheet.stroke(Path::line(from, to), posed_, {{}, ink.pen.width, ink.pen.dash});
  }
  drawn->segments = ink.segments.size();
  draw([&](auto& on) { on.stamp(drawn->sheet.surface(), {}, faded(ink.pen.colour)); });
}

}  // namespace tolva
