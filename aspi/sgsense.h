// Sense data as the driver reads it: the kernel may hand over descriptor-format sense, which the
// driver's fixed layout cannot read; it is converted here.
#pragma once

#include <cstddef>
#include <cstdint>

constexpr size_t kFixedSenseSize = 18;

// Writes the fixed-format form of a sense buffer (fixed sense is copied as it is) into out
// (at most capacity bytes); answers the bytes written.
size_t SgFixedSense(const uint8_t* in, size_t length, uint8_t* out, size_t capacity);
