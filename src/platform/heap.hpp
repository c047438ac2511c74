// How this process takes memory from the system. Set once, at the start of `main`, before any
// other thread. Uses only the C library.
#pragma once

namespace tolva {

/// Keeps the heap from creeping up over a lesson: one arena for all threads, large blocks straight
/// from the system, and a few megabytes kept when memory is given back.
void settle_heap();

}  // namespace tolva
