#include "platform/rasters.hpp"

#include <librsvg/rsvg.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>

namespace tolva {
namespace {

/// What an entry costs besides its pixels, so that empty ones cannot pile up either.
constexpr std::size_t overhead = 4096;
/// Ten times the longest line of the course, in bytes of UTF-8. A longer one could not be read on
/// any screen, and drawing it could take seconds, so it is left out.
constexpr std::size_t longest_line = 1000;

/// Nothing, for a file that is missing or empty.
Raster draw_picture(const std::optional<std::string>& file, Size size) {
  if (!file || file->empty()) return {};
  const std::string& svg = *file;
  // Read from memory, it has no address of its own and so cannot refer to other files.
  const Handle<RsvgHandle, g_object_unref> document(
      rsvg_handle_new_from_data(reinterpret_cast<const guint8*>(svg.data()), svg.size(), nullptr));
  if (!document) return {};
  Surface surface = make_surface(CAIRO_FORMAT_ARGB32, size);
  if (!surface) return {};
  const CairoDrawing context(cairo_create(surface.get()));
  const RsvgRectangle viewport{0, 0, size.width, size.height};
  if (!rsvg_handle_render_document(document.get(), context.get(), &viewport, nullptr)) return {};
  return {std::move(surface), {-size.width / 2, -size.height / 2}};
}

/// The part of the square raster of that side which has ink: a pixel a tenth opaque or more,
/// which leaves out the faint edge of a rounded shape, counts.
Rect inked_part(const Raster& raster, int side) {
  cairo_surface_t* surface = raster.surface.get();
  if (surface == nullptr) return {0, 0, 1, 1};
  cairo_surface_flush(surface);
  const Size size = size_of(surface);
  const int width = std::min(static_cast<int>(size.width), side);
  const int height = std::min(static_cast<int>(size.height), side);
  const int stride = cairo_image_surface_get_stride(surface);
  const unsigned char* rows = cairo_image_surface_get_data(surface);
  int left = width;
  int top = height;
  int right = 0;
  int bottom = 0;
  for (int y = 0; y < height; ++y) {
    const auto* row =
        reinterpret_cast<const std::uint32_t*>(rows + static_cast<std::ptrdiff_t>(y) * stride);
    for (int x = 0; x < width; ++x) {
      if ((row[x] >> 24) < 26) continue;
      left = std::min(left, x);
      right = std::max(right, x + 1);
      top = std::min(top, y);
      bottom = std::max(bottom, y + 1);
    }
  }
  if (right <= left || bottom <= top) return {0, 0, 1, 1};
  const double whole = side;
  return {left / whole, top / whole, (right - left) / whole, (bottom - top) / whole};
}

bool has_size(const auto& key) {
  const auto& [name, kind, width, height] = key;
  return width > 0 && height > 0;
}

/// Far more than any screen has, which no raster of that size is ever made for.
std::size_t pixels_of(const auto& key) {
  const auto& [name, kind, width, height] = key;
  return has_size(key) ? static_cast<std::size_t>(std::min(width * height, 1e15)) : 0;
}

std::size_t bytes_in(const Raster& raster) {
  cairo_surface_t* surface = raster.surface.get();
  if (surface == nullptr) return 0;
  return cairo_image_surface_get_stride(surface) * size_of(surface).height;
}

}  // namespace

Rasters::Rasters(const Folder& folder, std::size_t byte_budget)
    : folder_(folder), budget_(byte_budget) {}

void Rasters::leave_room(std::size_t bytes) {
  left_for_others_ = std::min(bytes, budget_);
  make_room(0);
}

void Rasters::make_room(std::size_t bytes) {
  for (; bytes_ + bytes + left_for_others_ > budget_ && !entries_.empty(); entries_.pop_back()) {
    bytes_ -= entries_.back().bytes;
    index_.erase(entries_.back().key);
  }
}

const Raster& Rasters::recall_or(const Key& key, std::size_t expected_bytes, const auto& draw) {
  // This also keeps what is not a number out of the index, whose order it would upset.
  if (!has_size(key)) return nothing_;
  if (const auto known = index_.find(key); known != index_.end()) {
    entries_.splice(entries_.begin(), entries_, known->second);
    return entries_.front().raster;
  }
  // Room is made before drawing, so that what is kept and what is being drawn never exceed the
  // budget together: the peak of memory would otherwise depend on what happened to be kept.
  make_room(expected_bytes + overhead);
  hold(key, draw());
  return entries_.front().raster;
}

void Rasters::hold(Key key, Raster raster) {
  const std::size_t bytes = bytes_in(raster) + overhead;
  make_room(bytes);
  bytes_ += bytes;
  entries_.push_front({key, std::move(raster), bytes});
  index_.emplace(std::move(key), entries_.begin());
}

std::optional<std::string> Rasters::read_picture(std::string_view name) const {
  return folder_.read("pictures/" + std::string(name) + ".svg");
}

Rasters::Key Rasters::picture_key(std::string_view name, Size size) {
  return {std::string(name), nullptr, std::round(size.width), std::round(size.height)};
}

/// By its exact size: what a figure draws depends on the fractions of its box, so two of the same
/// look whose sizes round alike would each show the other's edges a pixel off, and which one did
/// would hang on which was drawn first.
Rasters::Key Rasters::figure_key(std::string_view key, Size size) {
  return {std::string(key), &figure_kind, size.width, size.height};
}

bool Rasters::has_picture(std::string_view name, Size size) const {
  const Key key = picture_key(name, size);
  return !has_size(key) || index_.contains(key);
}

Rasters::Key Rasters::text_key(std::string_view words, const Typeface& typeface, double size) {
  return {std::string(words), &typeface, size, size};
}

bool Rasters::has_text(std::string_view words, const Typeface& typeface, double size) const {
  const Key key = text_key(words, typeface, size);
  return words.size() > longest_line || !has_size(key) || index_.contains(key);
}

bool Rasters::has_figure(std::string_view key, Size size) const {
  const Key figure = figure_key(key, size);
  return !has_size(figure) || index_.contains(figure);
}

void Rasters::make(std::span<const Wanted> pictures, std::span<const WantedText> texts,
                   const Share& share) {
  struct Job {
    Key key;
    std::optional<std::string> svg;
    Raster raster;
  };
  std::vector<Job> jobs;
  struct Line {
    Key key;
    Raster raster;
  };
  std::map<Typeface*, std::vector<Line>> lines;
  for (const auto& [words, typeface, size] : texts) {
    if (has_text(words, *typeface, size)) continue;
    Key key = text_key(words, *typeface, size);
    std::vector<Line>& of_typeface = lines[typeface];
    const auto is_same = [&](const Line& line) { return line.key == key; };
    if (std::ranges::none_of(of_typeface, is_same)) of_typeface.push_back({std::move(key), {}});
  }
  // At most a quarter of what there is room for, so that the pictures of the repaint that are
  // kept already stay kept.
  const std::size_t room = (budget_ - left_for_others_) / 4;
  std::size_t bytes = 0;
  for (const auto& [name, size] : pictures) {
    Key key = picture_key(name, size);
    const auto is_same = [&](const Job& job) { return job.key == key; };
    if (!has_size(key) || index_.contains(key) || std::ranges::any_of(jobs, is_same)) continue;
    const std::size_t expected = pixels_of(key) * 4 + overhead;
    if (bytes + expected > room) continue;
    bytes += expected;
    jobs.push_back({std::move(key), read_picture(name), {}});
  }
  // A single one is drawn as soon when it is asked for.
  if (jobs.size() + lines.size() < 2) return;
  // Each takes about as much again while it is drawn, and those being drawn at once could
  // otherwise raise the peak of memory above what one drawn alone does.
  make_room(2 * bytes);
  std::vector<std::function<void()>> tasks;
  tasks.reserve(jobs.size() + lines.size());
  for (Job& job : jobs) {
    tasks.emplace_back([&job] {
      const auto& [name, kind, width, height] = job.key;
      job.raster = draw_picture(job.svg, {width, height});
    });
  }
  for (auto& typeface_and_lines : lines) {
    tasks.emplace_back([&typeface_and_lines] {
      auto& [typeface, of_typeface] = typeface_and_lines;
      for (Line& line : of_typeface) {
        const auto& [words, kind, size, same_size] = line.key;
        line.raster = typeface->draw(words, size);
      }
    });
  }
  share(tasks);
  for (Job& job : jobs) hold(std::move(job.key), std::move(job.raster));
  for (auto& [typeface, of_typeface] : lines) {
    for (Line& line : of_typeface) hold(std::move(line.key), std::move(line.raster));
  }
}

const Raster& Rasters::picture(std::string_view name, Size size) {
  Key key = picture_key(name, size);
  const auto& [same_name, kind, width, height] = key;
  const Size rounded{width, height};
  const std::size_t expected = 4 * pixels_of(key);
  return recall_or(key, expected, [&] { return draw_picture(read_picture(name), rounded); });
}

Rect Rasters::drawn_part(std::string_view name) {
  // Fine enough to tell a bank note from a coin, and quick to draw.
  constexpr int side = 128;
  if (const auto known = drawn_parts_.find(name); known != drawn_parts_.end()) {
    return known->second;
  }
  const Rect part = inked_part(draw_picture(read_picture(name), {side, side}), side);
  return drawn_parts_.emplace(std::string(name), part).first->second;
}

namespace {

/// The number that an attribute of `element` has, such as `x="17.5"`; 0 if it has none.
double attribute(std::string_view element, std::string_view name) {
  const std::string key = " " + std::string(name) + "=\"";
  const std::size_t at = element.find(key);
  if (at == std::string_view::npos) return 0;
  return std::strtod(std::string(element.substr(at + key.size(), 24)).c_str(), nullptr);
}

/// The rect with the id "plate" in an SVG of our own, in shares of its square viewBox.
std::optional<Rect> plate_in(std::string_view svg) {
  const std::size_t id = svg.find("id=\"plate\"");
  const std::size_t root = svg.find("viewBox=\"");
  if (id == std::string_view::npos || root == std::string_view::npos) return {};
  const std::size_t begins = svg.rfind('<', id);
  const std::string_view element = svg.substr(begins, svg.find('>', id) - begins);
  if (!element.starts_with("<rect")) return {};
  double box[4] = {};
  std::istringstream numbers(std::string(svg.substr(root + 9, 48)));
  for (double& number : box) numbers >> number;
  const double side = std::max(box[2], box[3]);
  if (side <= 0) return {};
  // A viewBox that is not square is drawn in the middle of the square box.
  const Point corner{box[0] - (side - box[2]) / 2, box[1] - (side - box[3]) / 2};
  return Rect{(attribute(element, "x") - corner.x) / side,
              (attribute(element, "y") - corner.y) / side, attribute(element, "width") / side,
              attribute(element, "height") / side};
}

}  // namespace

std::optional<Rect> Rasters::plate(std::string_view name) {
  if (const auto known = plates_.find(name); known != plates_.end()) return known->second;
  const std::optional<std::string> svg = read_picture(name);
  return plates_.emplace(std::string(name), svg ? plate_in(*svg) : std::nullopt).first->second;
}

const Raster& Rasters::figure(std::string_view key, Size size,
                              const std::function<Raster()>& draw) {
  Key figure = figure_key(key, size);
  const std::size_t expected = 4 * pixels_of(figure);
  return recall_or(figure, expected, draw);
}

const Raster& Rasters::text(std::string_view words, Typeface& typeface, double size) {
  if (words.size() > longest_line) return nothing_;
  return recall_or(text_key(words, typeface, size), 0, [&] { return typeface.draw(words, size); });
}

}  // namespace tolva
