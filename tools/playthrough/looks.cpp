/*
 * Boils each figure down to a number, so that moments can be compared as sets. looks_of lets a
 * figure draw itself into a Fingerprint, which mixes the values of each call into its key and
 * paints nothing. most_telling uses such sets to pick the moments that add most to what has been
 * shown.
 */
#include "playthrough/looks.hpp"

#include <cmath>

namespace tolva::playthrough {
namespace {

/// Sums up all that it is asked to draw in one key.
class Fingerprint : public Painter {
 public:
  Key key() const { return key_; }

  void pose(const Transform& transform, double opacity) override {
    add(transform.x_axis, transform.y_axis, transform.shift, opacity);
  }
  void fill(const Path& path, Colour colour) override { add(path, colour); }
  void stroke(const Path& path, const Pen& pen) override { add(path, pen.colour, pen.width); }
  void text(std::string_view words, Point baseline, Font font, Colour colour) override {
    add(words, baseline, font.size, colour);
  }
  void picture(std::string_view name, Rect box) override { add(name, box.origin(), box.width); }
  // The frame number is left out, so a running film keeps one look.
  void film(std::string_view name, int, Rect box) override { picture(name, box); }
  void ink(const Ink& ink) override { add(static_cast<double>(ink.segments.size())); }

 private:
  void add(const auto&... values) { (take(values), ...); }
  // Rounding to sixteenths hides tiny differences: 10.00 and 10.02 both give 160.
  void take(double value) { key_ = mix(key_, std::llround(value * 16)); }
  void take(std::string_view words) { key_ = mix(key_, std::hash<std::string_view>{}(words)); }
  void take(Point point) { add(point.x, point.y); }
  void take(Colour colour) { add(static_cast<double>(colour.rgb), colour.opacity); }
  void take(const Path& path) {
    for (const Path::Step& step : path.steps) take(step.points[0]);
  }

  Key key_ = 0;
};

}  // namespace

Looks looks_of(const Sights& sights) {
  Looks looks;
  for (const View::Sight& sight : sights) {
    const Drawing& draw = sight.clip->symbol().figure->draw;
    if (!draw || furniture_of(*sight.clip) == Furniture::navigation) continue;
    // Each figure needs a new one, or its key would depend on the figures before it.
    Fingerprint print;
    print.pose(sight.transform, sight.opacity);
    draw(print, {*sight.clip, Mood::ready, sight.progress});
    looks.insert(print.key());
  }
  return looks;
}

std::vector<Moment> most_telling(const std::vector<Moment>& moments, int most, Looks& shown) {
  const auto news_in = [&](const Moment& moment) {
    return std::ranges::count_if(moment.looks, [&](Key look) { return !shown.contains(look); });
  };
  // Of two with as much that is new, the fuller one has less that is still on its way.
  const auto worth = [&](const Moment& moment) {
    return std::pair(news_in(moment), moment.looks.size());
  };
  std::set<const Moment*> chosen;
  while (std::ssize(chosen) < most) {
    const auto best = std::ranges::max_element(moments, {}, worth);
    // A chosen moment has nothing new left, so it cannot be picked twice; the loop ends early once
    // that is true of them all.
    if (best == moments.end() || news_in(*best) == 0) break;
    shown.insert(best->looks.begin(), best->looks.end());
    chosen.insert(&*best);
  }
  std::vector<Moment> telling;
  telling.reserve(chosen.size());
  // The set sorts by address, which within one vector is the order of the moments.
  for (const Moment* moment : chosen) telling.push_back(*moment);
  return telling;
}

}  // namespace tolva::playthrough
