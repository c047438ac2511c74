#include "platform/sheet.hpp"

#include "platform/resampling.hpp"
#include "platform/sse2.hpp"

#include <sys/mman.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <optional>
#include <span>
#include <utility>

namespace tolva {
namespace {

/// Well inside the range of Cairo's fixed-point numbers.
constexpr Rect cairo_range{-30'000, -30'000, 60'000, 60'000};
constexpr double most_pixels = 40e6;
constexpr double shortest_dash = 0.25;

double area_scale(const Transform& transform) {
  return std::abs(transform.x_axis.x * transform.y_axis.y -
                  transform.x_axis.y * transform.y_axis.x);
}

bool turns(const Transform& transform) {
  return transform.x_axis.y != 0 || transform.y_axis.x != 0;
}

bool only_shifts(const Transform& transform) {
  const auto near = [](Point a, Point b) { return std::hypot(a.x - b.x, a.y - b.y) < 1e-6; };
  return near(transform.x_axis, {1, 0}) && near(transform.y_axis, {0, 1});
}

/// The box around a path's points and handles; empty if one of them is not a number.
Rect bounds_of(std::span<const Path::Step> steps) {
  // Each point counts as a speck, so that a level line or a dot has bounds too.
  constexpr Size speck{1e-3, 1e-3};
  Rect bounds;
  for (const auto& [verb, points] : steps) {
    const int used = verb == Path::Verb::curve ? 3 : verb == Path::Verb::close ? 0 : 1;
    for (int i = 0; i < used; ++i) {
      if (!std::isfinite(points[i].x + points[i].y)) return {};
      bounds = bounds | Rect::around(points[i], speck);
    }
  }
  return bounds;
}

/// Cleared memory straight from the system, which gets it back at once. On the heap, the holes
/// that rasters leave behind would add ten megabytes in the course of a lesson.
struct Pages {
  explicit Pages(std::size_t wanted)
      : bytes(wanted),
        start(mmap(nullptr, bytes, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0)) {}
  Pages(const Pages&) = delete;
  Pages& operator=(const Pages&) = delete;
  ~Pages() {
    if (start != MAP_FAILED) munmap(start, bytes);
  }

  std::size_t bytes;
  void* start;
};

/// Makes the pages last as long as the surface does.
bool hand_over(std::unique_ptr<Pages> pages, cairo_surface_t* surface) {
  static constexpr cairo_user_data_key_t key{};
  const auto release = [](void* held) { delete static_cast<Pages*>(held); };
  return cairo_surface_set_user_data(surface, &key, pages.get(), release) == CAIRO_STATUS_SUCCESS &&
         pages.release() != nullptr;
}

/// Copies a solid raster to a whole pixel, row by row, where both are of the same kind: a film's
/// frame, which comes at the size it is shown at, is copied so at every frame.
bool copy_solid(cairo_surface_t* target, Rect clip, cairo_surface_t* raster, Point at) {
  if (cairo_image_surface_get_format(raster) != CAIRO_FORMAT_RGB24 ||
      cairo_image_surface_get_format(target) != CAIRO_FORMAT_RGB24) {
    return false;
  }
  const Size size = size_of(raster);
  const Size room = size_of(target);
  const Rect area =
      Rect{at.x, at.y, size.width, size.height} & whole(clip) & Rect{0, 0, room.width, room.height};
  if (area.empty()) return true;
  cairo_surface_flush(target);
  cairo_surface_flush(raster);
  const auto row_of = [](cairo_surface_t* surface, double y) {
    return cairo_image_surface_get_data(surface) +
           static_cast<std::ptrdiff_t>(y) * cairo_image_surface_get_stride(surface);
  };
  const auto bytes = static_cast<std::size_t>(area.width) * sizeof(std::uint32_t);
  for (int row = 0; row < static_cast<int>(area.height); ++row) {
    const double y = area.y + row;
    std::memcpy(row_of(target, y) + static_cast<std::ptrdiff_t>(area.x) * 4,
                row_of(raster, y - at.y) + static_cast<std::ptrdiff_t>(area.x - at.x) * 4, bytes);
  }
  cairo_surface_mark_dirty_rectangle(target, static_cast<int>(area.x), static_cast<int>(area.y),
                                     static_cast<int>(area.width), static_cast<int>(area.height));
  return true;
}

/// The box that a path is, if it is one with its sides along the axes, as a page's paper is.
std::optional<Rect> box_of(std::span<const Path::Step> steps) {
  if (steps.size() != 5 || steps[0].verb != Path::Verb::move ||
      steps[4].verb != Path::Verb::close ||
      !std::ranges::all_of(steps.subspan(1, 3),
                           [](const Path::Step& step) { return step.verb == Path::Verb::line; })) {
    return std::nullopt;
  }
  const auto corner = [&](std::size_t i) { return steps[i % 4].points[0]; };
  // Along and across by turns, one way round or the other.
  const auto sides_alternate = [&](bool level_first) {
    for (std::size_t i = 0; i < 4; ++i) {
      const bool level = (i % 2 == 0) == level_first;
      if (level ? corner(i).y != corner(i + 1).y : corner(i).x != corner(i + 1).x) return false;
    }
    return true;
  };
  if (!sides_alternate(true) && !sides_alternate(false)) return std::nullopt;
  const Point from{std::min(corner(0).x, corner(2).x), std::min(corner(0).y, corner(2).y)};
  const Point to{std::max(corner(0).x, corner(2).x), std::max(corner(0).y, corner(2).y)};
  return Rect{from.x, from.y, to.x - from.x, to.y - from.y};
}

/// Lays one solid colour over all of a clip of whole pixels, past the processor's cache. The
/// screen's pixels were mostly last read by the display server, and writing them through the
/// cache first waits for each line to be taken back from the processor that read it: the first
/// layer of a large repaint took most of its time so. What is laid over it then finds the
/// pixels in memory.
bool flood(cairo_surface_t* target, Rect clip, Colour colour) {
  const cairo_format_t format = cairo_image_surface_get_format(target);
  const Size room = size_of(target);
  const Rect area = clip & Rect{0, 0, room.width, room.height};
  if (!fills_past_cache() || colour.opacity < 1 || whole(clip) != clip ||
      (format != CAIRO_FORMAT_RGB24 && format != CAIRO_FORMAT_ARGB32)) {
    return false;
  }
  if (area.empty()) return true;
  cairo_surface_flush(target);
  const auto first = static_cast<int>(area.x);
  const auto last = static_cast<int>(area.right());
  fill_past_cache(cairo_image_surface_get_data(target), cairo_image_surface_get_stride(target),
                  first, last, static_cast<int>(area.y), static_cast<int>(area.bottom()),
                  0xff000000 | (colour.rgb & 0xffffff));
  cairo_surface_mark_dirty_rectangle(target, first, static_cast<int>(area.y), last - first,
                                     static_cast<int>(area.height));
  return true;
}

}  // namespace

Surface make_surface(cairo_format_t format, Size size) {
  const bool sensible = size.width > 0 && size.height > 0 &&
                        cairo_range.contains(Point{size.width, size.height}) &&
                        size.width * size.height <= most_pixels;
  if (!sensible) return nullptr;
  const int width = std::ceil(size.width);
  const int height = std::ceil(size.height);
  const int stride = cairo_format_stride_for_width(format, width);
  auto pages = std::make_unique<Pages>(std::size_t{1} * stride * height);
  if (pages->start == MAP_FAILED) return nullptr;
  Surface surface(cairo_image_surface_create_for_data(static_cast<unsigned char*>(pages->start),
                                                      format, width, height, stride));
  return hand_over(std::move(pages), surface.get()) ? std::move(surface) : nullptr;
}

Sheet::Sheet(Surface surface)
    : surface_(std::move(surface)), context_(cairo_create(surface_.get())), clip_(cairo_range) {
  cairo_set_line_cap(context_.get(), CAIRO_LINE_CAP_ROUND);
  cairo_set_line_join(context_.get(), CAIRO_LINE_JOIN_ROUND);
}

void Sheet::clip(Rect box) {
  clip_ = box;
  cairo_t* context = context_.get();
  cairo_reset_clip(context);
  cairo_identity_matrix(context);
  cairo_rectangle(context, box.x, box.y, box.width, box.height);
  cairo_clip(context);
}

/// Gets ready to draw inside `bounds`, and tells whether that makes sense.
bool Sheet::begin(Rect bounds, const Transform& transform, Colour colour) {
  // Written so that anything that is not a number fails.
  const double scale = area_scale(transform);
  const bool sensible = colour.opacity > 0 && !bounds.empty() && scale > 1e-4 && scale < 1e8 &&
                        cairo_range.contains(transform(bounds));
  // Nor does drawing what the clip would cut away: a slide is repainted in bands.
  if (!sensible || !transform(bounds).overlaps(clip_)) return false;
  const auto& [x_axis, y_axis, shift] = transform;
  const cairo_matrix_t matrix{x_axis.x, x_axis.y, y_axis.x, y_axis.y, shift.x, shift.y};
  cairo_set_matrix(context_.get(), &matrix);
  const auto part = [&](int bits) { return (colour.rgb >> bits & 0xff) / 255.0; };
  cairo_set_source_rgba(context_.get(), part(16), part(8), part(0), colour.opacity);
  return true;
}

void Sheet::trace(Steps steps) {
  cairo_t* context = context_.get();
  for (const auto& [verb, points] : steps) {
    const auto& [a, b, c] = points;
    switch (verb) {
      case Path::Verb::move:
        cairo_move_to(context, a.x, a.y);
        break;
      case Path::Verb::line:
        cairo_line_to(context, a.x, a.y);
        break;
      case Path::Verb::curve:
        cairo_curve_to(context, a.x, a.y, b.x, b.y, c.x, c.y);
        break;
      case Path::Verb::close:
        cairo_close_path(context);
        break;
    }
  }
}

void Sheet::clear(Colour colour) {
  if (!begin(clip_, {}, colour) || flood(surface(), clip_, colour)) return;
  cairo_paint(context_.get());
}

void Sheet::fill(const Path& path, const Transform& transform, Colour colour) {
  const Rect bounds = bounds_of(path.steps);
  if (!begin(bounds, transform, colour)) return;
  if (const auto box = box_of(path.steps); box && !turns(transform) &&
                                           transform(*box).contains(clip_) &&
                                           flood(surface(), clip_, colour)) {
    return;
  }
  trace(path.steps);
  cairo_fill(context_.get());
}

void Sheet::stroke(const Path& path, const Transform& transform, const Pen& pen) {
  const Rect bounds = bounds_of(path.steps);
  if (bounds.empty() || pen.width <= 0) return;
  if (!begin(bounds.inset(-pen.width), transform, pen.colour)) return;
  const bool dashed = std::isfinite(pen.dash) && pen.dash >= shortest_dash;
  cairo_set_dash(context_.get(), &pen.dash, dashed ? 1 : 0, 0);
  cairo_set_line_width(context_.get(), pen.width);
  // Cairo would work out the outline of every pen stroke of a page, to repaint a corner of one.
  for (auto first = path.steps.begin(); first != path.steps.end();) {
    const auto next =
        std::ranges::find(first + 1, path.steps.end(), Path::Verb::move, &Path::Step::verb);
    const Steps part(std::exchange(first, next), next);
    if (transform(bounds_of(part).inset(-pen.width)).overlaps(clip_)) trace(part);
  }
  cairo_stroke(context_.get());
}

void Sheet::stamp(cairo_surface_t* raster, Transform transform, Colour tint) {
  if (raster == nullptr) return;
  if (only_shifts(transform)) {
    transform = {.shift = {std::round(transform.shift.x), std::round(transform.shift.y)}};
  }
  const Size size = size_of(raster);
  const Rect bounds{0, 0, size.width, size.height};
  if (!begin(bounds, transform, tint)) return;
  const cairo_content_t content = cairo_surface_get_content(raster);
  if (content == CAIRO_CONTENT_COLOR && only_shifts(transform) && tint.opacity >= 1 &&
      copy_solid(surface(), clip_, raster, transform.shift)) {
    return;
  }
  // Cairo splits a transform into whole pixels and the rest about the middle of what it draws,
  // which the clip cuts down: so a turned or scaled raster would come out a little differently in
  // each box that is repainted, and leave seams. It would also go over the pixels three times,
  // where laying it down here takes one.
  if (!only_shifts(transform) && content != CAIRO_CONTENT_COLOR &&
      lay_resampled(surface(), clip_, raster, transform, tint)) {
    return;
  }
  const Handle<cairo_pattern_t, cairo_pattern_destroy> pattern(
      cairo_pattern_create_for_surface(raster));
  // Only a motion turns a raster, and it soon comes to rest upright. Meanwhile the eye cannot tell
  // the nearest pixel from a blend of four, which Cairo finds some four times as slowly.
  cairo_pattern_set_filter(pattern.get(),
                           turns(transform) ? CAIRO_FILTER_FAST : CAIRO_FILTER_BILINEAR);
  cairo_t* context = context_.get();
  if (content == CAIRO_CONTENT_ALPHA) return cairo_mask(context, pattern.get());

  cairo_save(context);
  if (content == CAIRO_CONTENT_COLOR) {
    // A solid raster keeps a sharp edge however much it is enlarged, and is quicker for it.
    cairo_pattern_set_extend(pattern.get(), CAIRO_EXTEND_PAD);
    cairo_set_antialias(context, CAIRO_ANTIALIAS_NONE);
    cairo_rectangle(context, 0, 0, size.width, size.height);
    cairo_clip(context);
  }
  cairo_set_source(context, pattern.get());
  cairo_paint_with_alpha(context, tint.opacity);
  cairo_restore(context);
}

}  // namespace tolva
