// MD5 digests (OpenSSL EVP), of a whole buffer or of data that arrives in pieces:
//
//   Tovra::Md5::Digest d = Tovra::Md5::ComputeHash(bytes);
//
//   Tovra::Md5 md5;                      // the digest object lives as long as md5
//   md5.Update(piece.data(), piece.size());
//   Tovra::Md5::Digest d = md5.Final();
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>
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

  // A digest under way. Raises Sys::InvalidOperationException when it cannot be started.
  Md5();
  ~Md5();
  Md5(Md5&&) noexcept;
  Md5& operator=(Md5&&) noexcept;
  // Adds `size` bytes (none when size is 0, data may then be null). Raises
  // Sys::InvalidOperationException when the digest fails or was already finished.
  void Update(const std::uint8_t* data, std::size_t size);
  // The digest of everything added; the object is finished afterwards.
  Digest Final();

 private:
  struct Context;
  std::unique_ptr<Context> context_;
};

}  // namespace Tovra
