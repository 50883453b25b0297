#include "Tovra/Md5Lanes.h"

#include <cstring>

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define TOVRA_MD5_LANES_AVX2 1
#endif

namespace Tovra {
namespace {

constexpr std::uint32_t kInitial[4] = {0x67452301u, 0xefcdab89u, 0x98badcfeu, 0x10325476u};

// The 64 steps of one block (RFC 1321): STEP(round function, a, b, c, d, message word,
// constant, rotation), the same for one lane and for eight.
#define MD5_STEPS(STEP)                    \
  STEP(F, a, b, c, d, 0, 0xd76aa478u, 7)   \
  STEP(F, d, a, b, c, 1, 0xe8c7b756u, 12)  \
  STEP(F, c, d, a, b, 2, 0x242070dbu, 17)  \
  STEP(F, b, c, d, a, 3, 0xc1bdceeeu, 22)  \
  STEP(F, a, b, c, d, 4, 0xf57c0fafu, 7)   \
  STEP(F, d, a, b, c, 5, 0x4787c62au, 12)  \
  STEP(F, c, d, a, b, 6, 0xa8304613u, 17)  \
  STEP(F, b, c, d, a, 7, 0xfd469501u, 22)  \
  STEP(F, a, b, c, d, 8, 0x698098d8u, 7)   \
  STEP(F, d, a, b, c, 9, 0x8b44f7afu, 12)  \
  STEP(F, c, d, a, b, 10, 0xffff5bb1u, 17) \
  STEP(F, b, c, d, a, 11, 0x895cd7beu, 22) \
  STEP(F, a, b, c, d, 12, 0x6b901122u, 7)  \
  STEP(F, d, a, b, c, 13, 0xfd987193u, 12) \
  STEP(F, c, d, a, b, 14, 0xa679438eu, 17) \
  STEP(F, b, c, d, a, 15, 0x49b40821u, 22) \
  STEP(G, a, b, c, d, 1, 0xf61e2562u, 5)   \
  STEP(G, d, a, b, c, 6, 0xc040b340u, 9)   \
  STEP(G, c, d, a, b, 11, 0x265e5a51u, 14) \
  STEP(G, b, c, d, a, 0, 0xe9b6c7aau, 20)  \
  STEP(G, a, b, c, d, 5, 0xd62f105du, 5)   \
  STEP(G, d, a, b, c, 10, 0x02441453u, 9)  \
  STEP(G, c, d, a, b, 15, 0xd8a1e681u, 14) \
  STEP(G, b, c, d, a, 4, 0xe7d3fbc8u, 20)  \
  STEP(G, a, b, c, d, 9, 0x21e1cde6u, 5)   \
  STEP(G, d, a, b, c, 14, 0xc33707d6u, 9)  \
  STEP(G, c, d, a, b, 3, 0xf4d50d87u, 14)  \
  STEP(G, b, c, d, a, 8, 0x455a14edu, 20)  \
  STEP(G, a, b, c, d, 13, 0xa9e3e905u, 5)  \
  STEP(G, d, a, b, c, 2, 0xfcefa3f8u, 9)   \
  STEP(G, c, d, a, b, 7, 0x676f02d9u, 14)  \
  STEP(G, b, c, d, a, 12, 0x8d2a4c8au, 20) \
  STEP(H, a, b, c, d, 5, 0xfffa3942u, 4)   \
  STEP(H, d, a, b, c, 8, 0x8771f681u, 11)  \
  STEP(H, c, d, a, b, 11, 0x6d9d6122u, 16) \
  STEP(H, b, c, d, a, 14, 0xfde5380cu, 23) \
  STEP(H, a, b, c, d, 1, 0xa4beea44u, 4)   \
  STEP(H, d, a, b, c, 4, 0x4bdecfa9u, 11)  \
  STEP(H, c, d, a, b, 7, 0xf6bb4b60u, 16)  \
  STEP(H, b, c, d, a, 10, 0xbebfbc70u, 23) \
  STEP(H, a, b, c, d, 13, 0x289b7ec6u, 4)  \
  STEP(H, d, a, b, c, 0, 0xeaa127fau, 11)  \
  STEP(H, c, d, a, b, 3, 0xd4ef3085u, 16)  \
  STEP(H, b, c, d, a, 6, 0x04881d05u, 23)  \
  STEP(H, a, b, c, d, 9, 0xd9d4d039u, 4)   \
  STEP(H, d, a, b, c, 12, 0xe6db99e5u, 11) \
  STEP(H, c, d, a, b, 15, 0x1fa27cf8u, 16) \
  STEP(H, b, c, d, a, 2, 0xc4ac5665u, 23)  \
  STEP(I, a, b, c, d, 0, 0xf4292244u, 6)   \
  STEP(I, d, a, b, c, 7, 0x432aff97u, 10)  \
  STEP(I, c, d, a, b, 14, 0xab9423a7u, 15) \
  STEP(I, b, c, d, a, 5, 0xfc93a039u, 21)  \
  STEP(I, a, b, c, d, 12, 0x655b59c3u, 6)  \
  STEP(I, d, a, b, c, 3, 0x8f0ccc92u, 10)  \
  STEP(I, c, d, a, b, 10, 0xffeff47du, 15) \
  STEP(I, b, c, d, a, 1, 0x85845dd1u, 21)  \
  STEP(I, a, b, c, d, 8, 0x6fa87e4fu, 6)   \
  STEP(I, d, a, b, c, 15, 0xfe2ce6e0u, 10) \
  STEP(I, c, d, a, b, 6, 0xa3014314u, 15)  \
  STEP(I, b, c, d, a, 13, 0x4e0811a1u, 21) \
  STEP(I, a, b, c, d, 4, 0xf7537e82u, 6)   \
  STEP(I, d, a, b, c, 11, 0xbd3af235u, 10) \
  STEP(I, c, d, a, b, 2, 0x2ad7d2bbu, 15)  \
  STEP(I, b, c, d, a, 9, 0xeb86d391u, 21)

std::uint32_t Load32(const std::uint8_t* p) {
  return std::uint32_t{p[0]} | std::uint32_t{p[1]} << 8 | std::uint32_t{p[2]} << 16 | std::uint32_t{p[3]} << 24;
}

std::uint32_t Rotl(std::uint32_t x, int s) { return x << s | x >> (32 - s); }
std::uint32_t F(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return d ^ (b & (c ^ d)); }
std::uint32_t G(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (d & (b ^ c)); }
std::uint32_t H(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return b ^ c ^ d; }
std::uint32_t I(std::uint32_t b, std::uint32_t c, std::uint32_t d) { return c ^ (b | ~d); }

// One block into one lane's state.
void CompressOne(std::uint32_t state[4], const std::uint8_t* block) {
  std::uint32_t m[16];
  for (int i = 0; i < 16; ++i) m[i] = Load32(block + 4 * i);
  std::uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
#define STEP(f, a, b, c, d, w, k, s) a = b + Rotl(a + f(b, c, d) + m[w] + (k), s);
  MD5_STEPS(STEP)
#undef STEP
  state[0] += a;
  state[1] += b;
  state[2] += c;
  state[3] += d;
}

#ifdef TOVRA_MD5_LANES_AVX2
#define TOVRA_AVX2 __attribute__((target("avx2")))

TOVRA_AVX2 inline __m256i RotlV(__m256i x, int s) {
  return _mm256_or_si256(_mm256_slli_epi32(x, s), _mm256_srli_epi32(x, 32 - s));
}
TOVRA_AVX2 inline __m256i FV(__m256i b, __m256i c, __m256i d) {
  return _mm256_xor_si256(d, _mm256_and_si256(b, _mm256_xor_si256(c, d)));
}
TOVRA_AVX2 inline __m256i GV(__m256i b, __m256i c, __m256i d) {
  return _mm256_xor_si256(c, _mm256_and_si256(d, _mm256_xor_si256(b, c)));
}
TOVRA_AVX2 inline __m256i HV(__m256i b, __m256i c, __m256i d) { return _mm256_xor_si256(_mm256_xor_si256(b, c), d); }
TOVRA_AVX2 inline __m256i IV(__m256i b, __m256i c, __m256i d) {
  return _mm256_xor_si256(c, _mm256_or_si256(b, _mm256_xor_si256(d, _mm256_set1_epi32(-1))));
}

// Rows r[0..7] (lane i's eight words in r[i]) become columns (word w of every lane in r[w]).
TOVRA_AVX2 inline void Transpose(__m256i r[8]) {
  __m256i t[8], u[8];
  for (int i = 0; i < 8; i += 2) {
    t[i] = _mm256_unpacklo_epi32(r[i], r[i + 1]);
    t[i + 1] = _mm256_unpackhi_epi32(r[i], r[i + 1]);
  }
  for (int i = 0; i < 8; i += 4) {
    u[i] = _mm256_unpacklo_epi64(t[i], t[i + 2]);
    u[i + 1] = _mm256_unpackhi_epi64(t[i], t[i + 2]);
    u[i + 2] = _mm256_unpacklo_epi64(t[i + 1], t[i + 3]);
    u[i + 3] = _mm256_unpackhi_epi64(t[i + 1], t[i + 3]);
  }
  for (int i = 0; i < 4; ++i) {
    r[i] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x20);
    r[i + 4] = _mm256_permute2x128_si256(u[i], u[i + 4], 0x31);
  }
}

TOVRA_AVX2 void CompressLanes(std::uint32_t (*state)[Md5Lanes::kLanes],
                              const std::array<const std::uint8_t*, Md5Lanes::kLanes>& data, std::size_t blocks) {
  // A lane left out reads a block of zeros over and over and keeps its state.
  alignas(32) static const std::uint8_t kIdle[Md5Lanes::kBlockSize] = {};
  const std::uint8_t* p[Md5Lanes::kLanes];
  std::size_t step[Md5Lanes::kLanes];
  alignas(32) std::int32_t active[Md5Lanes::kLanes];
  for (std::size_t i = 0; i < Md5Lanes::kLanes; ++i) {
    p[i] = data[i] ? data[i] : kIdle;
    step[i] = data[i] ? Md5Lanes::kBlockSize : 0;
    active[i] = data[i] ? -1 : 0;
  }
  const __m256i keep = _mm256_load_si256(reinterpret_cast<const __m256i*>(active));
  const __m256i a0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[0]));
  const __m256i b0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[1]));
  const __m256i c0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[2]));
  const __m256i d0 = _mm256_load_si256(reinterpret_cast<const __m256i*>(state[3]));
  __m256i sa = a0, sb = b0, sc = c0, sd = d0;
  for (std::size_t n = 0; n < blocks; ++n) {
    __m256i m[16];
    for (std::size_t i = 0; i < Md5Lanes::kLanes; ++i) {
      m[i] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p[i]));
      m[i + 8] = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p[i] + 32));
      p[i] += step[i];
    }
    Transpose(m);
    Transpose(m + 8);
    __m256i a = sa, b = sb, c = sc, d = sd;
#define STEP(f, a, b, c, d, w, k, s)                                                                              \
  a = _mm256_add_epi32(b, RotlV(_mm256_add_epi32(_mm256_add_epi32(a, f##V(b, c, d)),                              \
                                                 _mm256_add_epi32(m[w], _mm256_set1_epi32(static_cast<int>(k)))), \
                                s));
    MD5_STEPS(STEP)
#undef STEP
    sa = _mm256_add_epi32(sa, a);
    sb = _mm256_add_epi32(sb, b);
    sc = _mm256_add_epi32(sc, c);
    sd = _mm256_add_epi32(sd, d);
  }
  _mm256_store_si256(reinterpret_cast<__m256i*>(state[0]), _mm256_blendv_epi8(a0, sa, keep));
  _mm256_store_si256(reinterpret_cast<__m256i*>(state[1]), _mm256_blendv_epi8(b0, sb, keep));
  _mm256_store_si256(reinterpret_cast<__m256i*>(state[2]), _mm256_blendv_epi8(c0, sc, keep));
  _mm256_store_si256(reinterpret_cast<__m256i*>(state[3]), _mm256_blendv_epi8(d0, sd, keep));
}

bool HasAvx2() {
  static const bool has = __builtin_cpu_supports("avx2");
  return has;
}
#endif

}  // namespace

Md5Lanes::Md5Lanes() {
  for (std::size_t lane = 0; lane < kLanes; ++lane) Start(lane);
}

void Md5Lanes::Start(std::size_t lane) {
  for (int w = 0; w < 4; ++w) state_[w][lane] = kInitial[w];
  length_[lane] = 0;
}

void Md5Lanes::Update(const std::array<const std::uint8_t*, kLanes>& data, std::size_t blocks) {
  if (blocks == 0) return;
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    if (data[lane]) length_[lane] += blocks * kBlockSize;
  }
#ifdef TOVRA_MD5_LANES_AVX2
  if (HasAvx2()) return CompressLanes(state_, data, blocks);
#endif
  for (std::size_t lane = 0; lane < kLanes; ++lane) {
    if (!data[lane]) continue;
    std::uint32_t s[4] = {state_[0][lane], state_[1][lane], state_[2][lane], state_[3][lane]};
    for (std::size_t n = 0; n < blocks; ++n) CompressOne(s, data[lane] + n * kBlockSize);
    for (int w = 0; w < 4; ++w) state_[w][lane] = s[w];
  }
}

Md5::Digest Md5Lanes::Final(std::size_t lane, const std::uint8_t* data, std::size_t size) {
  std::uint32_t s[4] = {state_[0][lane], state_[1][lane], state_[2][lane], state_[3][lane]};
  const std::uint64_t bits = (length_[lane] + size) * 8;
  for (; size >= kBlockSize; data += kBlockSize, size -= kBlockSize) CompressOne(s, data);
  // The rest, the 0x80 mark, zeros, and the length in bits: one block or two.
  std::uint8_t tail[2 * kBlockSize] = {};
  if (size > 0) std::memcpy(tail, data, size);
  tail[size] = 0x80;
  const std::size_t end = size + 1 + 8 <= kBlockSize ? kBlockSize : 2 * kBlockSize;
  for (int i = 0; i < 8; ++i) tail[end - 8 + i] = static_cast<std::uint8_t>(bits >> (8 * i));
  for (std::size_t at = 0; at < end; at += kBlockSize) CompressOne(s, tail + at);
  Md5::Digest digest{};
  for (int w = 0; w < 4; ++w) {
    for (int i = 0; i < 4; ++i) digest[4 * w + i] = static_cast<std::uint8_t>(s[w] >> (8 * i));
  }
  return digest;
}

}  // namespace Tovra
