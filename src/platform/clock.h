// The monotonic high-resolution counter the frame clock runs on.
#pragma once

#include <cstdint>

std::int64_t clock_frequency(); // counts per second
std::int64_t clock_counter();   // current count; only differences mean anything
