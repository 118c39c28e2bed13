// A 64-bit FNV-1a hash over the exact bits of a game's state: equal states, equal hashes.
#pragma once

#include <cstdint>
#include <cstring>

#include "geometry/point3.h"

// Each value's bytes are folded, in call order, into one running 64-bit value, so two hashes
// compare only when the same fields were added in the same order.
class state_hash {
 public:
  void add_bytes(const void* data, std::size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (std::size_t i = 0; i < size; ++i) value_ = (value_ ^ p[i]) * prime;
  }
  void add(double d) {
    std::uint64_t u;
    // Copying the bits keeps 0.0 and -0.0 apart, though they compare equal.
    std::memcpy(&u, &d, sizeof u);
    add_bytes(&u, sizeof u);
  }
  void add(std::int64_t v) { add_bytes(&v, sizeof v); }
  // Widened to eight bytes, so 5 hashes alike from either integer width.
  void add(int v) { add(static_cast<std::int64_t>(v)); }
  void add(std::uint32_t v) { add(static_cast<std::int64_t>(v)); }
  void add(bool b) { add(static_cast<std::int64_t>(b)); }
  void add(point3 p) {
    add(p.x);
    add(p.y);
    add(p.z);
  }
  std::uint64_t value() const { return value_; }

 private:
  static constexpr std::uint64_t prime = 1099511628211ull;
  std::uint64_t value_ = 14695981039346656037ull;
};
