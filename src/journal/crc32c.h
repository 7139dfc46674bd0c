#pragma once

#include <cstddef>
#include <cstdint>

namespace quorvel {

// CRC-32C (the Castagnoli polynomial, as iSCSI and the common log formats
// use it) of `size` bytes, continuing from `crc`, the CRC of the bytes
// before them (0 for none): Crc32c(b, Crc32c(a)) is the CRC of a then b.
// Uses the processor's carry-less multiply and CRC instructions where it has
// them, a table otherwise; all ways give the same value.
std::uint32_t Crc32c(const unsigned char* bytes, std::size_t size, std::uint32_t crc = 0);

// The table-driven way alone, which the fast ways are checked against.
std::uint32_t Crc32cPortable(const unsigned char* bytes, std::size_t size, std::uint32_t crc = 0);

}  // namespace quorvel
