// The parts of Quaternion that the library computes itself (no host needed).
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <vector>

#include "ExpectRaises.h"
#include "MathLib/Quaternion.h"
#include "MersenneTwister.h"
#include "Sys/Culture.h"
#include "Sys/Exception.h"

namespace {

using BraskCoreLib::MathLib::Quaternion;
using BraskCoreLib::MathLib::Vector3;

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// operator== tells q from -q: the dot product of id and minus is -1, far from 1. Both stand for
// the same rotation, so Angle still reports 0 between them.
TEST(Quaternion, EqualityIsOnTheDotProduct) {
  Quaternion id = Quaternion::identity();
  Quaternion minus(0, 0, 0, -1);
  EXPECT_FALSE(id == minus);
  EXPECT_TRUE(id != minus);
  EXPECT_EQ(Quaternion::Angle(id, minus), 0.0f);
  // The two values stand on either side of the limit for ==: a dot of 0.9999995f counts as equal,
  // 0.99999899f does not. By acos alone the close pair would be about 0.11 degrees apart, yet
  // Angle has to give exactly 0.
  Quaternion close(0, 0, 0, 0.9999995f);
  EXPECT_EQ(Quaternion::Dot(id, close), 0.9999995f);
  EXPECT_TRUE(id == close);
  EXPECT_EQ(Quaternion::Angle(id, close), 0.0f);
  Quaternion notClose(0, 0, 0, 0.99999899f);
  EXPECT_FALSE(id == notClose);
}

TEST(Quaternion, EqualsIsExactWithNaNEqualToItself) {
  Quaternion a(kNaN, 0, 0, 1), b(kNaN, 0, 0, 1);
  EXPECT_TRUE(a.Equals(b));
  // The dot product of a and b is NaN, and no ordered comparison with NaN holds, so == fails where
  // Equals succeeds.
  EXPECT_FALSE(a == b);
  EXPECT_TRUE(Quaternion(0, 0, 0, 1).Equals(Quaternion(-0.0f, 0, 0, 1)));
  EXPECT_FALSE(Quaternion(0, 0, 0, 1).Equals(Quaternion(0, 0, 1E-7f, 1)));
  EXPECT_TRUE(a.Equals(Sys::Object(b)));
  // An empty Object and one holding another type give false; neither raises.
  EXPECT_FALSE(a.Equals(Sys::Object()));
  EXPECT_FALSE(a.Equals(Sys::Object(Vector3())));
  EXPECT_EQ(a.GetHashCode(), b.GetHashCode());
  // Zero components add nothing, so w shows alone: 1.0f is 0x3F800000, and one place to the right
  // it is 0x1FC00000. For -1 in the next check the shift copies the sign bit, turning 0xBF800000
  // into 0xDFC00000.
  EXPECT_EQ(Quaternion(0, 0, 0, 1).GetHashCode(), 0x3F800000 >> 1);
  EXPECT_EQ(Quaternion(0, 0, 0, -1).GetHashCode(), static_cast<int32_t>(0xBF800000u) >> 1);
  // Equals takes -0.0f for 0.0f, so both must hash alike, although -0.0f has the bits 0x80000000.
  EXPECT_EQ(Quaternion(0, 0, 0, 1).GetHashCode(), Quaternion(-0.0f, -0.0f, -0.0f, 1).GetHashCode());
}

TEST(Quaternion, Normalisation) {
  // A zero quaternion has no length to divide by; the answer is the identity, not NaN.
  EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 0}).Equals(Quaternion::identity()));
  EXPECT_TRUE(Quaternion::Normalize({0, 0, 0, 2}).Equals(Quaternion(0, 0, 0, 1)));
  // The length is 5 (9 + 16 = 25), and the quotients must be the very floats 0.6f and 0.8f.
  EXPECT_TRUE(Quaternion(0, 3, 0, 4).normalized().Equals(Quaternion(0, 0.6f, 0, 0.8f)));
  Quaternion q(0, 0, 2, 0);
  q.Normalize();
  EXPECT_TRUE(q.Equals(Quaternion(0, 0, 1, 0)));
}

TEST(Quaternion, HamiltonProduct) {
  Quaternion i(1, 0, 0, 0), j(0, 1, 0, 0), k(0, 0, 1, 0);
  // i * j = k but j * i = -k, so this pair fails if the operands are ever swapped.
  EXPECT_TRUE((i * j).Equals(k));
  EXPECT_TRUE((j * i).Equals(Quaternion(0, 0, -1, 0)));
  EXPECT_TRUE((i * i).Equals(Quaternion(0, 0, 0, -1)));
  Quaternion q(0.1f, 0.2f, 0.3f, 0.9f);
  EXPECT_TRUE((Quaternion::identity() * q).Equals(q));
}

TEST(Quaternion, RotatingAPoint) {
  Vector3 p(1.5f, -2.25f, 3.125f);
  EXPECT_TRUE((Quaternion::identity() * p).Equals(p));
  // A quarter turn about Y carries +Z to +X. 0.70710677f is slightly below the square root of one
  // half, so x and z may miss 1 and 0 by a rounding step, while y is a sum of zero products and
  // stays exact.
  Vector3 turned = Quaternion(0, 0.70710677f, 0, 0.70710677f) * Vector3(0, 0, 1);
  EXPECT_NEAR(turned.x, 1.0f, 1e-6f);
  EXPECT_EQ(turned.y, 0.0f);
  EXPECT_NEAR(turned.z, 0.0f, 1e-6f);
}

// The products keep their specified rounding bit for bit, whatever instructions
// compute them: each against the formula written out plainly.
TEST(Quaternion, ProductsRoundAsSpecified) {
  // Compares bits because == would accept -0.0f for 0.0f and miss a zero of the wrong sign.
  auto sameBits = [](float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; };
  MersenneTwister rng(99);
  // Seven special values and 4000 random ones make 4007. A round draws 11, so 2000 rounds draw
  // 22000 and go through the list more than five times; as 4007 is no multiple of 11, the special
  // values land on other components in each pass.
  std::vector<float> values = {0.0f, -0.0f, 1.0f, -1.0f, 1e-30f, -3e30f, 0.5f};
  for (int i = 0; i < 4000; ++i) values.push_back(rng.Next(-2.0f, 2.0f) * (i % 5 == 0 ? 1000.0f : 1.0f));
  auto draw = [&](std::size_t& at) { return values[at++ % values.size()]; };
  std::size_t at = 0;
  for (int i = 0; i < 2000; ++i) {
    // C++ leaves the order of the draws within one argument list open. The checks therefore read
    // the components back from l, r and p and never assume which value went where.
    const Quaternion l(draw(at), draw(at), draw(at), draw(at)), r(draw(at), draw(at), draw(at), draw(at));
    const Vector3 p(draw(at), draw(at), draw(at));
    // Widened first, because the product of two floats is exact in double. What rounds is each
    // sum, in the bracketed order, and then the one cast to float; regrouping the sums can change
    // the last bit.
    const double lx = l.x, ly = l.y, lz = l.z, lw = l.w, rx = r.x, ry = r.y, rz = r.z, rw = r.w;
    const Quaternion product = l * r;
    EXPECT_TRUE(sameBits(product.x, static_cast<float>(((lw * rx + lx * rw) + ly * rz) - lz * ry))) << i;
    EXPECT_TRUE(sameBits(product.y, static_cast<float>(((lw * ry + ly * rw) + lz * rx) - lx * rz))) << i;
    EXPECT_TRUE(sameBits(product.z, static_cast<float>(((lw * rz + lz * rw) + lx * ry) - ly * rx))) << i;
    EXPECT_TRUE(sameBits(product.w, static_cast<float>(((lw * rw - lx * rx) - ly * ry) - lz * rz))) << i;
    // Unlike in the product above, the doublings and these pairwise products are rounded to
    // single. The later sums and the products with the point are taken in double, with one final
    // cast.
    const float x2 = l.x + l.x, y2 = l.y + l.y, z2 = l.z + l.z;
    const float xx = l.x * x2, yy = l.y * y2, zz = l.z * z2, xy = l.x * y2, xz = l.x * z2, yz = l.y * z2;
    const float wx = l.w * x2, wy = l.w * y2, wz = l.w * z2;
    const Vector3 turned = l * p;
    EXPECT_TRUE(sameBits(turned.x, static_cast<float>(((1.0 - (static_cast<double>(yy) + zz)) * p.x +
                                                       (static_cast<double>(xy) - wz) * p.y) +
                                                      (static_cast<double>(xz) + wy) * p.z)))
        << i;
    EXPECT_TRUE(sameBits(turned.y, static_cast<float>(((static_cast<double>(xy) + wz) * p.x +
                                                       (1.0 - (static_cast<double>(xx) + zz)) * p.y) +
                                                      (static_cast<double>(yz) - wx) * p.z)))
        << i;
    EXPECT_TRUE(sameBits(
        turned.z, static_cast<float>(((static_cast<double>(xz) - wy) * p.x + (static_cast<double>(yz) + wx) * p.y) +
                                     (1.0 - (static_cast<double>(xx) + yy)) * p.z)))
        << i;
  }
}

// Rotations at awkward inputs, each against the formula's result worked out once
// (bit patterns; a NaN stands for any NaN): zeros of either sign, rotations that
// are not unit, doublings and products that overflow, subnormal components,
// products and points.
TEST(Quaternion, RotatingAPointAtTheEdges) {
  const float kInf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* name;
    Quaternion q;
    Vector3 p, expected;
  };
  // In "doubling overflows" x + x is infinite and w is 0, so their product is NaN. It reaches y
  // and z, while x uses neither that product nor xx and ends at -infinity. In "negative zeros" the
  // sums yield +0.0f even where the point held -0.0f.
  const Row rows[] = {
      {"identity", {0.0f, 0.0f, 0.0f, 0x1p+0f}, {0x1.8p+0f, -0x1.2p+1f, 0x1.9p+1f}, {0x1.8p+0f, -0x1.2p+1f, 0x1.9p+1f}},
      {"zero rotation",
       {0.0f, 0.0f, 0.0f, 0.0f},
       {0x1.8p+0f, -0x1.2p+1f, 0x1.9p+1f},
       {0x1.8p+0f, -0x1.2p+1f, 0x1.9p+1f}},
      {"negative zeros", {-0.0f, -0.0f, -0.0f, 0x1p+0f}, {-0.0f, 0.0f, -0.0f}, {0.0f, 0.0f, 0.0f}},
      {"non-unit",
       {0x1p+1f, 0x1.8p+1f, -0x1p+0f, 0x1p-1f},
       {0x1.99999ap-4f, 0x1.99999ap-3f, 0x1.333334p-2f},
       {0x1.99999ap-2f, -0x1.8ccccep+1f, -0x1.2p+3f}},
      {"quarter turn about y",
       {0.0f, 0x1.6a09e6p-1f, 0.0f, 0x1.6a09e6p-1f},
       {0.0f, 0.0f, 0x1p+0f},
       {0x1.fffffep-1f, 0.0f, 0x1p-24f}},
      {"unit, odd point",
       {0x1.75e974p-3f, 0x1.75e974p-2f, 0x1.186f18p-1f, 0x1.75e974p-1f},
       {-0x1.ep+2f, 0x1.0624dep-10f, 0x1.81cd6cp+13f},
       {0x1.1ae3f8p+13f, 0x1.99c5d2p+10f, 0x1.0147ap+13f}},
      {"large, products overflow",
       {0x1.158e46p+63f, -0x1.a0556ap+64f, 0x1.158e46p+64f, 0x1p+0f},
       {0x1p+0f, 0x1p+1f, 0x1.8p+1f},
       {kNaN, -kInf, kNaN}},
      {"doubling overflows",
       {0x1.fffffep+127f, 0x1p-1f, -0x1p-2f, 0.0f},
       {0x1p+0f, -0x1p+0f, 0x1p+1f},
       {-kInf, kNaN, kNaN}},
      {"doubling overflows, zero w",
       {0x1p+126f, 0.0f, 0x1.fffffep+127f, 0.0f},
       {0x1p-1f, 0x1p-2f, -0x1p+0f},
       {kNaN, kNaN, kNaN}},
      {"large point",
       {0x1.99999ap-4f, -0x1.99999ap-3f, 0x1.333334p-2f, 0x1.ccccccp-1f},
       {0x1.c363ccp+127f, -0x1.c363ccp+127f, 0x1.2ced32p+126f},
       {kInf, -0x1.691ca2p+126f, 0x1.29ead4p+127f}},
      {"subnormal components",
       {0x1p-149f, 0x1.8p-130f, -0x1p-149f, 0x1p+0f},
       {0x1p+0f, 0x1p+0f, 0x1p+0f},
       {0x1p+0f, 0x1p+0f, 0x1p+0f}},
      {"subnormal products",
       {0x1.79ca1p-67f, 0x1.c558ep-69f, -0x1.a71fcp-71f, 0x1.79ca1p-66f},
       {0x1p+0f, 0x1p+127f, -0x1p+126f},
       {0x1.01864p+0f, 0x1p+127f, -0x1p+126f}},
      {"negative w, non-unit",
       {-0x1p-2f, 0x1.8p-1f, 0x1.8p+0f, -0x1p+1f},
       {-0x1.8p+1f, 0x1p-3f, 0x1.cp+2f},
       {-0x1.758p+3f, 0x1.b6cp+4f, -0x1.03p+3f}},
      {"subnormal point",
       {0x1p-1f, 0x1p-1f, 0x1p-1f, 0x1p-1f},
       {0x1p-149f, -0x1.8p-130f, 0x1p-127f},
       {0x1p-127f, 0x1p-149f, -0x1.8p-130f}},
  };
  auto same = [](float got, float want) {
    // NaNs may differ in sign and payload, so they are tested by kind; other values must agree to
    // the bit, including the sign of zero.
    return std::isnan(want) ? std::isnan(got) : std::memcmp(&got, &want, sizeof got) == 0;
  };
  for (const Row& row : rows) {
    const Vector3 turned = row.q * row.p;
    EXPECT_TRUE(same(turned.x, row.expected.x)) << row.name << ": x " << turned.x;
    EXPECT_TRUE(same(turned.y, row.expected.y)) << row.name << ": y " << turned.y;
    EXPECT_TRUE(same(turned.z, row.expected.z)) << row.name << ": z " << turned.z;
  }
}

TEST(Quaternion, AngleBetweenRotations) {
  // A quarter turn about Y: the angle is 90 within single rounding.
  Quaternion quarter(0, 0.70710677f, 0, 0.70710677f);
  EXPECT_NEAR(Quaternion::Angle(Quaternion::identity(), quarter), 90.0f, 1e-4f);
  // Replays the steps of Angle: acos is taken in double and rounded to single, then the doubling
  // and the change to degrees run in double with one last rounding. Leaving r in double could
  // alter the last bit.
  float d = Quaternion::Dot(Quaternion::identity(), quarter);
  float r = static_cast<float>(std::acos(static_cast<double>(d)));
  EXPECT_EQ(Quaternion::Angle(Quaternion::identity(), quarter),
            static_cast<float>((static_cast<double>(r) * 2.0) * static_cast<double>(57.29578f)));
  // NaN must come through, not fall into the exact 0 given to nearly equal rotations.
  EXPECT_TRUE(std::isnan(Quaternion::Angle(Quaternion::identity(), Quaternion(0, 0, 0, kNaN))));
}

TEST(Quaternion, IndexerAndText) {
  Quaternion q(1, 2, 3, 4);
  q[3] = 5;
  EXPECT_EQ(q[0], 1.0f);
  EXPECT_EQ(q[3], 5.0f);
  // Both the writing and the const indexer refuse a bad index, and the refused write must leave q
  // as it was, which the Equals below confirms.
  EXPECT_RAISES(q[4] = 1, Sys::IndexOutOfRangeException, "Invalid Quaternion index!");
  EXPECT_RAISES(static_cast<const Quaternion&>(q)[-1], Sys::IndexOutOfRangeException, "Invalid Quaternion index!");
  EXPECT_TRUE(q.Equals(Quaternion(1, 2, 3, 5)));
  Sys::CultureScope scope("fr-FR");
  // Without a format the text has one decimal and follows the current culture, here with a decimal
  // comma; 0.25 rounds away from zero to 0,3. With a format, as in the next check, the point
  // stays.
  EXPECT_EQ(Quaternion(0.25f, 0, -1, 1).ToString(), "(0,3, 0,0, -1,0, 1,0)");
  EXPECT_EQ(Quaternion(0.25f, 0, -1, 1).ToString("F3"), "(0.250, 0.000, -1.000, 1.000)");
}

TEST(Quaternion, ConvertsToAndFromTheEngine) {
  // Copy initialisation compiles only if the conversion is implicit, so these lines also pin that,
  // in both directions.
  Tovra::Quaternion engine = Quaternion(1, 2, 3, 4);
  EXPECT_EQ(engine, Tovra::Quaternion(1, 2, 3, 4));
  Quaternion back = Tovra::Quaternion(5, 6, 7, 8);
  EXPECT_TRUE(back.Equals(Quaternion(5, 6, 7, 8)));
  Quaternion set;
  set.Set(1, 2, 3, 4);
  EXPECT_TRUE(set.Equals(Quaternion(1, 2, 3, 4)));
}

}  // namespace
