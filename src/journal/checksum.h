#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel {

// A 64-bit checksum of a journal record: two running sums per 32-bit lane,
// as fast as a copy. It finds cut and overwritten bytes, not forgeries.
std::uint64_t Checksum(const unsigned char* bytes, std::size_t size, std::uint64_t seed);

}  // namespace quorvel
