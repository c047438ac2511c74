// Whether a sanitizer watches this build. GCC says so with a macro of its own, clang through
// __has_feature, which GCC 12 lacks.
#pragma once

#ifdef __has_feature
#define TOLVA_HAS_FEATURE(feature) __has_feature(feature)
#else
#define TOLVA_HAS_FEATURE(feature) 0
#endif

#if defined(__SANITIZE_ADDRESS__) || TOLVA_HAS_FEATURE(address_sanitizer)
#define TOLVA_UNDER_ADDRESS_SANITIZER 1
#else
#define TOLVA_UNDER_ADDRESS_SANITIZER 0
#endif

#if defined(__SANITIZE_THREAD__) || TOLVA_HAS_FEATURE(thread_sanitizer)
#define TOLVA_UNDER_THREAD_SANITIZER 1
#else
#define TOLVA_UNDER_THREAD_SANITIZER 0
#endif

namespace tolva {

inline constexpr bool under_address_sanitizer = TOLVA_UNDER_ADDRESS_SANITIZER == 1;
inline constexpr bool under_thread_sanitizer = TOLVA_UNDER_THREAD_SANITIZER == 1;

}  // namespace tolva
