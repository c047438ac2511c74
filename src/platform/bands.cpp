#include "platform/bands.hpp"

#include <malloc.h>

#include <algorithm>
#include <array>
#include <chrono>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace tolva {
namespace {

template <typename... Calls>
struct Either : Calls... {
  using Calls::operator()...;
};
template <typename... Calls>
Either(Calls...) -> Either<Calls...>;

/// A thread that goes to sleep takes a fifth of a millisecond or more to wake, which is as long
/// as laying a band takes: so a thread waits awake for a while, where the next band is near.
template <typename Condition>
bool soon(const Condition& condition, std::chrono::microseconds most) {
  const auto until = std::chrono::steady_clock::now() + most;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
#if defined(__SSE2__)
    _mm_pause();
#endif
  }
  return true;
}

constexpr std::chrono::microseconds awake_for_a_band{300};
constexpr std::chrono::microseconds awake_for_the_last{3000};

/// Drawing a picture goes some four times as deep into a thread's stack as laying a band does.
/// A thread takes that much from the start, so that the memory in use does not grow later, when
/// it first happens to draw a deep one.
[[gnu::noinline]] void take_stack() {
  constexpr std::size_t depth = std::size_t{256} * 1024;
  constexpr std::size_t page = 4096;
  std::array<unsigned char, depth> stack;
  volatile unsigned char* const pages = stack.data();
  for (std::size_t i = 0; i < depth; i += page) pages[i] = 0;
}

}  // namespace

void Band::stamp(cairo_surface_t* raster, const Transform& transform, Colour tint) {
  if (raster != nullptr) {
    steps_.emplace_back(Stamp{Surface(cairo_surface_reference(raster)), transform, tint});
  }
}

void Band::draw_on(Sheet* sheet, Rect part) const {
  if (sheet != nullptr && !box_.empty()) sheet->clip(box_ & part);
  for (const auto& step : steps_) {
    if (const auto* task = std::get_if<Task>(&step)) {
      task->run();
    } else if (sheet != nullptr) {
      std::visit(Either{
                     [&](const Clear& clear) { sheet->clear(clear.colour); },
                     [&](const Fill& fill) { sheet->fill(fill.path, fill.transform, fill.colour); },
                     [&](const Stroke& stroke) {
                       sheet->stroke(stroke.path, stroke.transform, stroke.pen);
                     },
                     [&](const Stamp& stamp) {
                       sheet->stamp(stamp.raster.get(), stamp.transform, stamp.tint);
                     },
                     [](const Task&) {},
                 },
                 step);
    }
  }
}

Crew::Crew(int most) {
  // Cairo takes a little memory on every band. In an arena of each thread's own, which the system
  // does not get back as it does from the main one, that would creep up.
  mallopt(M_ARENA_MAX, 1);
  const int cores = static_cast<int>(std::thread::hardware_concurrency());
  for (int sheet = 1; sheet < std::min(std::max(cores, 1), most); ++sheet) {
    threads_.emplace_back([this, sheet] { work(sheet); });
  }
}

Crew::~Crew() {
  {
    const std::scoped_lock lock(mutex_);
    is_ending_ = true;
  }
  wake_.notify_all();
  for (std::thread& thread : threads_) thread.join();
}

void Crew::paint_on(cairo_surface_t* pixels) {
  sheets_.clear();
  for (std::size_t i = 0; i <= threads_.size(); ++i) {
    sheets_.emplace_back(Surface(cairo_image_surface_create_for_data(
        cairo_image_surface_get_data(pixels), cairo_image_surface_get_format(pixels),
        cairo_image_surface_get_width(pixels), cairo_image_surface_get_height(pixels),
        cairo_image_surface_get_stride(pixels))));
  }
}

void Crew::start(std::size_t bands) {
  {
    const std::scoped_lock lock(mutex_);
    bands_.clear();
    next_ = handed_over_ = 0;
    is_closed_ = false;
    is_shared_ = bands > 1 && !threads_.empty();
    if (!is_shared_) return;
    ++round_;
    ++news_;
  }
  wake_.notify_all();
}

Band& Crew::add(Rect box) {
  const std::scoped_lock lock(mutex_);
  return bands_.emplace_back(box);
}

void Crew::hand_over() {
  std::unique_lock lock(mutex_);
  ++handed_over_;
  ++unfinished_;
  if (!is_shared_) {
    Band* band = next_band();
    lock.unlock();
    return draw(*band, 0);
  }
  ++news_;
  lock.unlock();
  wake_.notify_one();
}

Band* Crew::next_band() {
  return next_ < handed_over_ ? &bands_[next_++] : nullptr;
}

Band* Crew::take() {
  const std::scoped_lock lock(mutex_);
  return next_band();
}

void Crew::draw(Band& band, std::size_t sheet) {
  band.draw_on(sheets_.empty() ? nullptr : &sheets_[sheet]);
  if (--unfinished_ == 0) {
    // Under the lock, so that the caller cannot miss it between looking and waiting.
    { const std::scoped_lock lock(mutex_); }
    done_.notify_one();
  }
}

void Crew::finish() {
  {
    const std::scoped_lock lock(mutex_);
    is_closed_ = true;
    ++news_;
    if (!is_shared_) {
      bands_.clear();
      return;
    }
  }
  wake_.notify_all();
  while (Band* band = take()) draw(*band, 0);
  if (!soon([&] { return unfinished_ == 0; }, awake_for_the_last)) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return unfinished_ == 0; });
  }
  const std::scoped_lock lock(mutex_);
  bands_.clear();
  is_shared_ = false;
}

void Crew::share(std::span<const std::function<void()>> tasks) {
  start(tasks.size());
  try {
    for (const auto& task : tasks) {
      add({}).call(task);
      hand_over();
    }
  } catch (...) {
    finish();  // What was handed over is done before the tasks' owner goes.
    throw;
  }
  finish();
}

void Crew::work(std::size_t sheet) {
  take_stack();
  std::uint64_t round = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return is_ending_ || (is_shared_ && round_ != round); });
    if (is_ending_) return;
    round = round_;
    while (round_ == round && is_shared_) {
      if (Band* band = next_band()) {
        lock.unlock();
        draw(*band, sheet);
        lock.lock();
        continue;
      }
      if (is_closed_) break;
      const std::uint64_t news = news_;
      lock.unlock();
      const bool has_news = soon([&] { return news_ != news; }, awake_for_a_band);
      lock.lock();
      if (!has_news) {
        wake_.wait(lock, [&] { return is_ending_ || news_ != news; });
        if (is_ending_) return;
      }
    }
  }
}

}  // namespace tolva
