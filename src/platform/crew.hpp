// Threads that do the tasks of a round side by side, with the caller's thread as one of them. They
// sleep between rounds. A task is given the number of the thread that does it, from 0, the
// caller's, to `size() - 1`, so that each thread can have things of its own, such as a sheet on
// the same pixels. A round goes:
//
//     crew.start(count);
//     crew.hand_over(task);  // for each of its tasks, as soon as the task is ready; then
//     crew.finish();
//
// Uses only the standard library.
#pragma once

#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <span>
#include <thread>
#include <vector>

namespace tolva {

/// How many cores this process may run on, as a container or `taskset` limits it; at least one.
int usable_cores();

class Crew {
 public:
  using Task = std::function<void(std::size_t thread)>;

  /// As many threads as the process may use cores, up to `most` in all.
  explicit Crew(int most);
  Crew(const Crew&) = delete;
  Crew& operator=(const Crew&) = delete;
  ~Crew();

  /// The threads in all, the caller's among them.
  std::size_t size() const { return threads_.size() + 1; }

  /// Wakes the others if the round is to have more than one task. With one, or none, the caller
  /// does each task as it is handed over.
  void start(std::size_t tasks);
  /// A task of the round, which whatever it uses must outlive. The tasks of a round must share
  /// nothing that they change.
  void hand_over(Task task);
  /// Does the tasks that no other thread has taken, and returns once all have been done.
  void finish();

  /// A round of these tasks, on whichever thread is free.
  void share(std::span<const std::function<void()>> tasks);

 private:
  void work(std::size_t thread);
  /// Takes the next task that is handed over and not yet taken, if there is one; the first with
  /// the lock held.
  const Task* next_task();
  const Task* take();
  /// Does a task that was taken, and counts it.
  void run(const Task& task, std::size_t thread);

  std::vector<std::thread> threads_;

  std::mutex mutex_;
  std::condition_variable wake_;  // For the others: a round has begun, or has a new task.
  std::condition_variable done_;  // For the caller: the last task is done.
  std::uint64_t round_ = 0;       // Counts the rounds that the others share in.
  bool is_shared_ = false;        // The others take part in this round.
  bool is_closed_ = false;        // All the round's tasks are handed over.
  bool is_ending_ = false;
  std::deque<Task> tasks_;  // Of this round. Each stays where it is while more are added.
  std::size_t next_ = 0;    // The first task that no thread has taken.
  std::atomic<std::size_t> unfinished_ = 0;  // Taken or handed over, and not yet done.
  std::atomic<std::uint64_t> news_ = 0;      // Changes whenever the others have something to do.
};

}  // namespace tolva
