#include "platform/heap.hpp"

#include <malloc.h>

namespace tolva {

void settle_heap() {
  // Cairo takes a little memory on every band that a painting thread lays. In an arena of each
  // thread's own, which the system does not get back as it does from the main one, that would
  // creep up.
  mallopt(M_ARENA_MAX, 1);
  // Drawing a picture needs large blocks for a moment. Unless it is held to its usual threshold,
  // malloc takes to putting those on the heap, which then creeps up.
  mallopt(M_MMAP_THRESHOLD, 128 * 1024);
  // The heap that is left is a few megabytes. Held on to, it soon reaches its size and stays there.
  mallopt(M_TRIM_THRESHOLD, 16 * 1024 * 1024);
}

}  // namespace tolva
