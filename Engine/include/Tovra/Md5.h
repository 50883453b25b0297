// MD5 digests (OpenSSL EVP). The digest object lives only inside the call.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Tovra {

class Md5 {
 public:
  using Digest = std::array<std::uint8_t, 16>;
  // Raises Sys::InvalidOperationException when the digest cannot be computed.
  static Digest ComputeHash(const std::uint8_t* data, std::size_t size);
  static Digest ComputeHash(const std::vector<std::uint8_t>& data) { return ComputeHash(data.data(), data.size()); }
  // The digest as 32 lower-case hexadecimal digits.
  static std::string ToHex(const Digest& digest);
};

}  // namespace Tovra
