// What a fuzz target does when a reader breaks a promise: says which one, and aborts so the input is kept.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace lh::fuzz {

inline void require(bool holds, const char* promise) {
  if (holds) return;
  std::fprintf(stderr, "broken promise: %s\n", promise);
  std::abort();
}

inline std::string_view asText(const unsigned char* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace lh::fuzz
