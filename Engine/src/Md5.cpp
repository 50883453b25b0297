#include "Tovra/Md5.h"

#include <openssl/evp.h>

#include "Sys/Exception.h"

namespace Tovra {

struct Md5::Context {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> evp{EVP_MD_CTX_new(), &EVP_MD_CTX_free};
};

namespace {

[[noreturn]] void Fail() { throw Sys::InvalidOperationException("MD5 digest could not be computed."); }

}  // namespace

Md5::Md5() : context_(std::make_unique<Context>()) {
  if (!context_->evp || EVP_DigestInit_ex(context_->evp.get(), EVP_md5(), nullptr) != 1) Fail();
}

Md5::~Md5() = default;
Md5::Md5(Md5&&) noexcept = default;
Md5& Md5::operator=(Md5&&) noexcept = default;

void Md5::Update(const std::uint8_t* data, std::size_t size) {
  if (!context_) Fail();
  if (size > 0 && EVP_DigestUpdate(context_->evp.get(), data, size) != 1) Fail();
}

Md5::Digest Md5::Final() {
  if (!context_) Fail();
  Digest digest{};
  unsigned int length = 0;
  const bool ok = EVP_DigestFinal_ex(context_->evp.get(), digest.data(), &length) == 1 && length == digest.size();
  context_.reset();
  if (!ok) Fail();
  return digest;
}

Md5::Digest Md5::ComputeHash(const std::uint8_t* data, std::size_t size) {
  Md5 md5;
  md5.Update(data, size);
  return md5.Final();
}

std::string Md5::ToHex(const Digest& digest) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string hex(2 * digest.size(), '0');
  for (std::size_t i = 0; i < digest.size(); ++i) {
    hex[2 * i] = kHex[digest[i] >> 4];
    hex[2 * i + 1] = kHex[digest[i] & 0xF];
  }
  return hex;
}

}  // namespace Tovra
