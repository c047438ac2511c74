// Whether a sanitizer watches this build. GCC says so with a macro of its own, clang through
// __has_feature, which GCC 12 lacks.
#pragma once

#ifdef __has_feature
#define TOLVA_HAS_FEATURE(feature) __has_feature(feature)
#else
#define TOLVA_HAS_FEATURE(feature) 0
#endif

namespace tolva::testing {

#if defined(__SANITIZE_ADDRESS__) || TOLVA_HAS_FEATURE(address_sanitizer)
inline constexpr bool under_address_sanitizer = true;
#else
inline constexpr bool under_address_sanitizer = false;
#endif

#if defined(__SANITIZE_THREAD__) || TOLVA_HAS_FEATURE(thread_sanitizer)
inline constexpr bool under_thread_sanitizer = true;
#else
inline constexpr bool under_thread_sanitizer = false;
#endif

}  // namespace tolva::testing
