#include "platform/crew.hpp"

#include <sched.h>

#include <algorithm>
#include <array>
#include <chrono>

#include "platform/sse2.hpp"

namespace tolva {
namespace {

/// A thread that goes to sleep takes a fifth of a millisecond or more to wake, which is as long
/// as laying a band takes: so a thread waits awake for a while, where the next task is near.
template <typename Condition>
bool soon(const Condition& condition, std::chrono::microseconds most) {
  const auto until = std::chrono::steady_clock::now() + most;
  while (!condition()) {
    if (std::chrono::steady_clock::now() > until) return false;
    pause_a_moment();
  }
  return true;
}

constexpr std::chrono::microseconds awake_for_a_task{300};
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

int usable_cores() {
  cpu_set_t cores;
  CPU_ZERO(&cores);
  if (sched_getaffinity(0, sizeof cores, &cores) != 0) return 1;
  return std::max(CPU_COUNT(&cores), 1);
}

Crew::Crew(int most) {
  for (int thread = 1; thread < std::min(usable_cores(), most); ++thread) {
    threads_.emplace_back([this, thread] { work(thread); });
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

void Crew::start(std::size_t tasks) {
  {
    const std::scoped_lock lock(mutex_);
    tasks_.clear();
    next_ = 0;
    is_closed_ = false;
    is_shared_ = tasks > 1 && !threads_.empty();
    if (!is_shared_) return;
    ++round_;
    ++news_;
  }
  wake_.notify_all();
}

void Crew::hand_over(Task task) {
  std::unique_lock lock(mutex_);
  tasks_.push_back(std::move(task));
  ++unfinished_;
  if (!is_shared_) {
    const Task* mine = next_task();
    lock.unlock();
    return run(*mine, 0);
  }
  ++news_;
  lock.unlock();
  wake_.notify_one();
}

const Crew::Task* Crew::next_task() {
  return next_ < tasks_.size() ? &tasks_[next_++] : nullptr;
}

const Crew::Task* Crew::take() {
  const std::scoped_lock lock(mutex_);
  return next_task();
}

void Crew::run(const Task& task, std::size_t thread) {
  task(thread);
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
      tasks_.clear();
      return;
    }
  }
  wake_.notify_all();
  while (const Task* task = take()) run(*task, 0);
  if (!soon([&] { return unfinished_ == 0; }, awake_for_the_last)) {
    std::unique_lock lock(mutex_);
    done_.wait(lock, [&] { return unfinished_ == 0; });
  }
  const std::scoped_lock lock(mutex_);
  tasks_.clear();
  is_shared_ = false;
}

void Crew::share(std::span<const std::function<void()>> tasks) {
  start(tasks.size());
  try {
    for (const auto& task : tasks) {
      hand_over([&task](std::size_t) { task(); });
    }
  } catch (...) {
    finish();  // What was handed over is done before the tasks' owner goes.
    throw;
  }
  finish();
}

void Crew::work(std::size_t thread) {
  take_stack();
  std::uint64_t round = 0;
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return is_ending_ || (is_shared_ && round_ != round); });
    if (is_ending_) return;
    round = round_;
    while (round_ == round && is_shared_) {
      if (const Task* task = next_task()) {
        lock.unlock();
        run(*task, thread);
        lock.lock();
        continue;
      }
      if (is_closed_) break;
      const std::uint64_t news = news_;
      lock.unlock();
      const bool has_news = soon([&] { return news_ != news; }, awake_for_a_task);
      lock.lock();
      if (!has_news) {
        wake_.wait(lock, [&] { return is_ending_ || news_ != news; });
        if (is_ending_) return;
      }
    }
  }
}

}  // namespace tolva
