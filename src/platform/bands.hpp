// A repaint in bands that are drawn side by side. The figures of a slide are gone through on the
// course's thread, which is quick; laying their pixels is what takes the time, and the bands of a
// large box can be laid by several threads at once, since no two of them share a pixel. Each band
// is handed over as soon as it is gone through, so the others start on it while the next is.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <variant>
#include <vector>

#include "platform/sheet.hpp"

namespace tolva {

/// What is to be drawn on one band of a sheet, in order: a sheet's own calls, kept for later. The
/// rasters are held until then, so the caches that made them may forget them meanwhile.
class Band {
 public:
  explicit Band(Rect box) : box_(box) {}

  Rect box() const { return box_; }
  void clear(Colour colour) { steps_.emplace_back(Clear{colour}); }
  void fill(const Path& path, const Transform& transform, Colour colour) {
    steps_.emplace_back(Fill{path, transform, colour});
  }
  void stroke(const Path& path, const Transform& transform, const Pen& pen) {
    steps_.emplace_back(Stroke{path, transform, pen});
  }
  void stamp(cairo_surface_t* raster, const Transform& transform, Colour tint);
  /// Work of another kind that has no need of the sheet, such as drawing a picture of its own.
  void call(const std::function<void()>& task) { steps_.emplace_back(Task{task}); }

  /// Draws all of it on `sheet`, whose clip it sets to the band. With no sheet, as before the
  /// crew is given pixels, it only does its tasks.
  void draw_on(Sheet* sheet) const { draw_on(sheet, box_); }
  /// The same within `part` of the band only, so that several threads can lay one band between
  /// them. Its tasks, if it has any, are done each time.
  void draw_on(Sheet* sheet, Rect part) const;

 private:
  struct Clear {
    Colour colour;
  };
  struct Fill {
    Path path;
    Transform transform;
    Colour colour;
  };
  struct Stroke {
    Path path;
    Transform transform;
    Pen pen;
  };
  struct Stamp {
    Surface raster;
    Transform transform;
    Colour tint;
  };
  struct Task {
    std::function<void()> run;
  };

  Rect box_;
  std::vector<std::variant<Clear, Fill, Stroke, Stamp, Task>> steps_;
};

/// Threads that lay bands on the same pixels, each through a sheet of its own, with the caller's
/// thread as one of them. They sleep between repaints. A round of bands goes:
///
///     crew.start(count);
///     Band& band = crew.add(box);  // ...what is to be drawn on it...
///     crew.hand_over();            // and so on for each of the bands, then
///     crew.finish();
class Crew {
 public:
  /// As many as the processor has cores, up to `most` in all.
  explicit Crew(int most);
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;
  ~Crew();

  /// From now on the bands are laid on these pixels, which must outlive their use here.
  void paint_on(cairo_surface_t* pixels);

  /// Wakes the others if the round is to have more than one band.
  void start(std::size_t bands);
  /// A new band of the round. Bands of a round must not overlap.
  Band& add(Rect box);
  /// The last band added is ready to be drawn, and is not to be changed.
  void hand_over();
  /// Draws the bands that no other thread has taken, and returns once all are drawn.
  void finish();

  /// Runs each task once, on whichever thread is free, and returns once all have run. The tasks
  /// must share nothing that they change.
  void share(std::span<const std::function<void()>> tasks);

 private:
  void work(std::size_t sheet);
  /// Takes the next band that is handed over and not yet taken, if there is one; the first with
  /// the lock held.
  Band* next_band();
  Band* take();
  /// Draws a band that was taken, and counts it.
  void draw(Band& band, std::size_t sheet);

  std::vector<Sheet> sheets_;  // One for each thread, the caller's first.
  std::vector<std::thread> threads_;

  std::mutex mutex_;
  std::condition_variable wake_;  // For the others: a round has begun, or has a new band.
  std::condition_variable done_;  // For the caller: the last band is drawn.
  std::uint64_t round_ = 0;       // Counts the rounds that the others share in.
  bool is_shared_ = false;        // The others take part in this round.
  bool is_closed_ = false;        // All the round's bands are handed over.
  bool is_ending_ = false;
  std::deque<Band> bands_;  // Of this round. Each stays where it is while more are added.
  std::size_t next_ = 0;    // The first band that no thread has taken.
  std::size_t handed_over_ = 0;
  std::atomic<std::size_t> unfinished_ = 0;  // Taken or handed over, and not yet drawn.
  std::atomic<std::uint64_t> news_ = 0;      // Changes whenever the others have something to do.
};

}  // namespace tolva
