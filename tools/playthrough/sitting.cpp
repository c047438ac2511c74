/*
 * Plays a movie by script and keeps the script. The constructor starts the movie and replays a
 * route through `touch` and `tick`, which both write what they do into `route_`, so the route
 * always leads to the present moment. Each of them ends in `listen`, which files newly started
 * recordings under the slide that is showing.
 */
#include "playthrough/sitting.hpp"

#include <charconv>

#include "player/navigation.hpp"

namespace tolva::playthrough {
namespace {

// A label counts if it is an s and then a number to its end: "s12" gives 12, while "s12a" and
// "start" are passed over. Frame 1 starts as slide 0, so the search in `slide` has an entry to
// fall back on.
std::map<int, int> slides_by_first_frame(const Symbol& timeline) {
  std::map<int, int> slides{{1, 0}};
  for (const auto& [label, frame] : timeline.labels) {
    if (!label.starts_with('s')) continue;
    int number = 0;
    const char* end = label.data() + label.size();
    if (std::from_chars(label.data() + 1, end, number).ptr == end) slides[frame] = number;
  }
  return slides;
}

}  // namespace

std::map<int, Span> slides_of(const Symbol& timeline) {
  std::map<int, Span> slides;
  Span* previous = nullptr;
  for (const auto& [frame, number] : slides_by_first_frame(timeline)) {
    // Each slide runs to the frame before the next: with s1 at 10, s2 at 25 and a length of 40,
    // slide 0 has 1 to 9, slide 1 has 10 to 24 and slide 2 has 25 to 40.
    if (previous != nullptr) previous->last = frame - 1;
    previous = &(slides[number] = {frame, timeline.length});
  }
  return slides;
}

Sitting::Sitting(const Subject& subject, const Route& route)
    : ear_(subject.lengths),
      stage_(ear_, subject.movies,
             [this](const Event& event) {
               if (event.kind == Event::Kind::failed) failures_.push_back({slide(), event.detail});
             }),
      slide_from_frame_(slides_by_first_frame(*subject.timeline)) {
  stage_.perform([&] { stage_.top().adopt({subject.timeline}); });
  movie_ = stage_.top().children().front().get();
  listen();
  for (const Step& step : route) {
    if (!step.stroke.empty()) touch(step.stroke);
    for (int i = 0; i < step.ticks_after; ++i) tick();
  }
}

void Sitting::tick() {
  ear_.tick();
  stage_.tick();
  ++route_.back().ticks_after;
  listen();
}

// The stroke needs at least one point. `is_touched_` is set before `listen`, so a recording that
// the touch starts on the same slide is not unprompted.
void Sitting::touch(const Stroke& stroke) {
  ear_.forget();  // Whoever touches the screen may interrupt what is being said.
  stage_.move(stroke.front());
  stage_.press(stroke.front());
  for (std::size_t i = 1; i < stroke.size(); ++i) stage_.move(stroke[i]);
  stage_.release(stroke.back());
  stage_.move({-1, -1});
  route_.push_back({stroke});
  is_touched_ = true;
  listen();
}

void Sitting::listen() {
  const int now = slide();
  // A touch that turns the slide does not count on the new one, so what starts on arrival is
  // unprompted.
  if (now != slide_heard_) is_touched_ = false;
  slide_heard_ = now;
  for (std::string& path : ear_.take_started()) {
    heard_.push_back({now, std::move(path), !is_touched_});
  }
}

int Sitting::slide() const {
  if (movie_ == nullptr) return 0;  // Its first frame is still running.
  // A stretch that an exercise leads to belongs to the slide that it was entered from.
  if (const auto* index = movie_->recall<SlideIndex>())
    return static_cast<int>(index->slide_jamping);
  return std::prev(slide_from_frame_.upper_bound(movie_->frame()))->second;
}

}  // namespace tolva::playthrough
