// The core library's Vector3 and Quaternion operations against glm's, and Crc16
// against Boost.CRC's crc_16_type, each over the same data. The quaternion
// product and rotation compare with glm's dquat (ours compute in double too),
// glm's single-precision quat beside them for information. After the usual table
// it prints each pair's time ratio (ours / peer; below 1 is faster) and checks
// that both checksums agree, and that the products agree bit for bit.
#include <benchmark/benchmark.h>

#include <boost/crc.hpp>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

#include "Crc16.h"
#include "MathLib/Quaternion.h"
#include "MathLib/Vector3.h"
#include "MersenneTwister.h"
#include "RatioReporter.h"
#include "Tovra/VectorMath.h"

namespace {

using BraskCoreLib::MathLib::Quaternion;
using BraskCoreLib::MathLib::Vector3;

// Each timing runs one operation per index over 1,024 prepared items, and glm's copies are made
// from the finished values, so both sides of a pair work on the same numbers. The data and byte
// buffers are built on first use and then shared by the benchmarks and the checks. After the
// timings, main prints the ratios and runs the two checks, whose results decide the exit code
// along with the run's own status. The ratios never affect that code.
constexpr size_t kCount = 1024;

// Parallel arrays: index i holds the same values in a and ga, b and gb, p and gp, q and gq. Every
// array must keep kCount entries, since the loops index them without a bounds check.
struct Data {
  std::vector<Vector3> a, b;
  std::vector<Quaternion> p, q;
  std::vector<glm::vec3> ga, gb;
  std::vector<glm::quat> gp, gq;
};

// Filled once, on the first call, from a fixed seed. The object is never deleted, so the reference
// stays valid until the process ends.
const Data& TheData() {
  static const Data* data = [] {
    auto* d = new Data();
    MersenneTwister rng(2024);
    for (size_t i = 0; i < kCount; ++i) {
      Vector3 a(rng.Next(-10.0f, 10.0f), rng.Next(-10.0f, 10.0f), rng.Next(-10.0f, 10.0f));
      Vector3 b(rng.Next(-10.0f, 10.0f), rng.Next(-10.0f, 10.0f), rng.Next(-10.0f, 10.0f));
      // The fixed 1 keeps the length between 1 and 2 before normalizing, so no draw can produce a
      // zero-length quaternion.
      Quaternion p = Quaternion::Normalize({rng.Next(-1.0f, 1.0f), rng.Next(-1.0f, 1.0f), rng.Next(-1.0f, 1.0f), 1});
      Quaternion q = Quaternion::Normalize({rng.Next(-1.0f, 1.0f), rng.Next(-1.0f, 1.0f), rng.Next(-1.0f, 1.0f), 1});
      d->a.push_back(a);
      d->b.push_back(b);
      d->p.push_back(p);
      d->q.push_back(q);
      d->ga.emplace_back(a.x, a.y, a.z);
      d->gb.emplace_back(b.x, b.y, b.z);
      // glm's constructor takes w first. Passing x first would give glm a different rotation and
      // make ProductsAgree fail.
      d->gp.emplace_back(p.w, p.x, p.y, p.z);
      d->gq.emplace_back(q.w, q.x, q.y, q.z);
    }
    return d;
  }();
  return *data;
}

// Runs `op(i)` over the data set once per iteration; the items are single operations.
template <class Op>
void OverData(benchmark::State& state, Op op) {
  // One benchmark iteration is 1,024 operations, so the table's time column is per pass, not per
  // operation. DoNotOptimize keeps the compiler from dropping a result nobody reads.
  for (auto _ : state) {
    for (size_t i = 0; i < kCount; ++i) benchmark::DoNotOptimize(op(i));
  }
  // Makes the items rate count single operations: 1,000 iterations report 1,024,000 items.
  state.SetItemsProcessed(static_cast<int64_t>(state.iterations()) * kCount);
}

void BM_Ours_Dot(benchmark::State& s) {
  // Fetched before the timed loop, so filling the data is never part of a measurement; the other
  // benchmarks do the same.
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return Vector3::Dot(d.a[i], d.b[i]); });
}
void BM_Glm_Dot(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return glm::dot(d.ga[i], d.gb[i]); });
}
void BM_Ours_Cross(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return Vector3::Cross(d.a[i], d.b[i]); });
}
void BM_Glm_Cross(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return glm::cross(d.ga[i], d.gb[i]); });
}
void BM_Ours_Normalize(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return Vector3::Normalize(d.a[i]); });
}
void BM_Glm_Normalize(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return glm::normalize(d.ga[i]); });
}
void BM_Ours_Lerp(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return Vector3::Lerp(d.a[i], d.b[i], 0.3f); });
}
void BM_Glm_Lerp(benchmark::State& s) {
  const auto& d = TheData();
  // glm::mix does not clamp its weight, so the clamp is written out; 0.3 passes through it
  // unchanged.
  OverData(s, [&](size_t i) { return glm::mix(d.ga[i], d.gb[i], glm::clamp(0.3f, 0.0f, 1.0f)); });
}
void BM_Ours_QuatMultiply(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return d.p[i] * d.q[i]; });
}
// The products in double, as ours computes them: glm's dquat over the same
// single-precision inputs, the answer narrowed to single.
void BM_Glm_QuatMultiply(benchmark::State& s) {
  const auto& d = TheData();
  // Widening float to double is exact, so rounding to single happens only in the final narrowing,
  // which is timed too. ProductsAgree evaluates this same expression; change both together.
  OverData(s, [&](size_t i) { return glm::quat(glm::dquat(d.gp[i]) * glm::dquat(d.gq[i])); });
}
// glm's single-precision product, for information.
void BM_GlmFloat_QuatMultiply(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return d.gp[i] * d.gq[i]; });
}
void BM_Ours_RotatePoint(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return d.p[i] * d.a[i]; });
}
void BM_Glm_RotatePoint(benchmark::State& s) {
  const auto& d = TheData();
  // glm's product needs both operands in one precision, so the point is widened along with the
  // quaternion. Only the time is compared here: no check covers rotated points.
  OverData(s, [&](size_t i) { return glm::vec3(glm::dquat(d.gp[i]) * glm::dvec3(d.ga[i])); });
}
void BM_GlmFloat_RotatePoint(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return d.gp[i] * d.ga[i]; });
}
void BM_Ours_Slerp(benchmark::State& s) {
  const auto& d = TheData();
  OverData(s, [&](size_t i) { return Quaternion::Slerp(d.p[i], d.q[i], 0.3f); });
}
void BM_Glm_Slerp(benchmark::State& s) {
  const auto& d = TheData();
  // glm negates one end when the dot product is negative, to take the shorter arc, and mixes
  // linearly when the two are nearly parallel, so the work depends on the pair.
  OverData(s, [&](size_t i) { return glm::slerp(d.gp[i], d.gq[i], 0.3f); });
}

// The function name becomes the benchmark's name, and main rebuilds it from a prefix and an
// operation, so a renamed function needs its entry there changed too.
BENCHMARK(BM_Ours_Dot);
BENCHMARK(BM_Glm_Dot);
BENCHMARK(BM_Ours_Cross);
BENCHMARK(BM_Glm_Cross);
BENCHMARK(BM_Ours_Normalize);
BENCHMARK(BM_Glm_Normalize);
BENCHMARK(BM_Ours_Lerp);
BENCHMARK(BM_Glm_Lerp);
BENCHMARK(BM_Ours_QuatMultiply);
BENCHMARK(BM_Glm_QuatMultiply);
BENCHMARK(BM_GlmFloat_QuatMultiply);
BENCHMARK(BM_Ours_RotatePoint);
BENCHMARK(BM_Glm_RotatePoint);
BENCHMARK(BM_GlmFloat_RotatePoint);
BENCHMARK(BM_Ours_Slerp);
BENCHMARK(BM_Glm_Slerp);

// Returns the first `size` bytes of one seeded 1 MiB buffer, which is also the largest size it can
// serve. Each of the three sizes in use has its own slot: 64 takes 0, 4096 takes 1, anything else
// 2. A further size would share slot 2 and overwrite what earlier references to it see.
const std::vector<uint8_t>& Bytes(size_t size) {
  static std::vector<uint8_t> bytes = [] {
    std::vector<uint8_t> b(1 << 20);
    MersenneTwister rng(7);
    for (auto& v : b) v = static_cast<uint8_t>(rng.Next(0, 256));
    return b;
  }();
  static std::vector<uint8_t> slices[3];
  size_t slot = size == 64 ? 0 : (size == 4096 ? 1 : 2);
  // Copies only when the slot does not hold this size yet, so later calls leave the slice, and
  // references to it, untouched.
  if (slices[slot].size() != size) slices[slot].assign(bytes.begin(), bytes.begin() + static_cast<ptrdiff_t>(size));
  return slices[slot];
}

void BM_Ours_Crc16(benchmark::State& s) {
  const auto& bytes = Bytes(static_cast<size_t>(s.range(0)));
  // A new Crc16 each time starts every checksum from the initial state; the peer also constructs
  // its object inside the loop, so both pay for setup.
  for (auto _ : s) benchmark::DoNotOptimize(KettaBattleLib::Crc16().Compute(bytes).Build());
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * s.range(0));
}
void BM_Boost_Crc16(benchmark::State& s) {
  const auto& bytes = Bytes(static_cast<size_t>(s.range(0)));
  for (auto _ : s) {
    boost::crc_16_type crc;
    crc.process_bytes(bytes.data(), bytes.size());
    benchmark::DoNotOptimize(crc.checksum());
  }
  s.SetBytesProcessed(static_cast<int64_t>(s.iterations()) * s.range(0));
}
// Each argument is appended to the name, as in BM_Ours_Crc16/1048576 for 1 << 20; main looks the
// results up by those strings.
BENCHMARK(BM_Ours_Crc16)->Arg(64)->Arg(4096)->Arg(1 << 20);
BENCHMARK(BM_Boost_Crc16)->Arg(64)->Arg(4096)->Arg(1 << 20);

// Stops at the first size whose checksums differ. It reads the same cached slices that the
// benchmarks time.
bool ChecksumsAgree() {
  for (size_t size : {size_t{64}, size_t{4096}, size_t{1} << 20}) {
    boost::crc_16_type peer;
    peer.process_bytes(Bytes(size).data(), size);
    if (KettaBattleLib::Crc16().Compute(Bytes(size)).Build() != peer.checksum()) return false;
  }
  return true;
}

// Whether every product of ours equals glm's dquat product narrowed, bit for bit.
bool ProductsAgree() {
  const auto& d = TheData();
  for (size_t i = 0; i < kCount; ++i) {
    Quaternion ours = d.p[i] * d.q[i];
    glm::quat peer(glm::dquat(d.gp[i]) * glm::dquat(d.gq[i]));
    // Comparing bytes is stricter than ==, which would accept 0.0 against -0.0. Components are
    // matched by name, so the two types may order them differently in memory.
    if (std::memcmp(&ours.x, &peer.x, sizeof(float)) != 0 || std::memcmp(&ours.y, &peer.y, sizeof(float)) != 0 ||
        std::memcmp(&ours.z, &peer.z, sizeof(float)) != 0 || std::memcmp(&ours.w, &peer.w, sizeof(float)) != 0)
      return false;
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  // Stays ahead of the run, so it comes before every vector and quaternion operation here,
  // including the filling of the data.
  Tovra::VectorMath::RegisterHostOperations();
  int status = RunWithRatios(argc, argv, [](const RatioReporter& reporter) {
    for (const char* op : {"Dot", "Cross", "Normalize", "Lerp", "QuatMultiply", "RotatePoint", "Slerp"})
      reporter.PrintRatio(std::string("BM_Ours_") + op, std::string("BM_Glm_") + op);
    // A second ratio for these two operations, against the single-precision peers.
    for (const char* op : {"QuatMultiply", "RotatePoint"})
      reporter.PrintRatio(std::string("BM_Ours_") + op, std::string("BM_GlmFloat_") + op);
    for (const char* size : {"64", "4096", "1048576"})
      reporter.PrintRatio(std::string("BM_Ours_Crc16/") + size, std::string("BM_Boost_Crc16/") + size);
  });
  if (status != 0) return status;
  bool agree = ChecksumsAgree();
  std::printf("CRC-16 checksums %s Boost's\n", agree ? "agree with" : "DIFFER from");
  bool products = ProductsAgree();
  std::printf("quaternion products %s glm's dquat\n", products ? "agree bit for bit with" : "DIFFER from");
  // Both checks have already run and printed by now, so a checksum mismatch does not hide the
  // result for the products.
  return agree && products ? 0 : 1;
}
