#include "StringExtention.h"

#include <vector>

#include "Sys/Exception.h"

namespace StringExtention {
namespace {

// Just enough unsigned big-number arithmetic to treat a byte count divided by a
// power of 1024 as the exact decimal number it is, at up to 28 places.
class BigUnsigned {
 public:
  explicit BigUnsigned(uint64_t value) {
    limbs_.push_back(static_cast<uint32_t>(value));
    limbs_.push_back(static_cast<uint32_t>(value >> 32));
    Trim();
  }

  BigUnsigned& MulSmall(uint32_t factor) {
    uint64_t carry = 0;
    for (auto& limb : limbs_) {
      uint64_t product = uint64_t{limb} * factor + carry;
      limb = static_cast<uint32_t>(product);
      carry = product >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    Trim();
    return *this;
  }

  BigUnsigned& MulPow10(int32_t exponent) {
    for (int32_t i = 0; i < exponent; ++i) MulSmall(10);
    return *this;
  }

  BigUnsigned& ShiftLeft(int bits) {
    std::size_t words = static_cast<std::size_t>(bits) / 32;
    int rest = bits % 32;
    limbs_.insert(limbs_.begin(), words, 0u);
    if (rest != 0) {
      uint32_t carry = 0;
      for (std::size_t i = words; i < limbs_.size(); ++i) {
        uint32_t next = limbs_[i] >> (32 - rest);
        limbs_[i] = (limbs_[i] << rest) | carry;
        carry = next;
      }
      if (carry != 0) limbs_.push_back(carry);
    }
    return *this;
  }

  // Floor division by 2^bits.
  BigUnsigned& ShiftRight(int bits) {
    std::size_t words = static_cast<std::size_t>(bits) / 32;
    int rest = bits % 32;
    if (words >= limbs_.size()) {
      limbs_.clear();
      return *this;
    }
    limbs_.erase(limbs_.begin(), limbs_.begin() + static_cast<std::ptrdiff_t>(words));
    if (rest != 0) {
      for (std::size_t i = 0; i < limbs_.size(); ++i) {
        uint32_t high = i + 1 < limbs_.size() ? limbs_[i + 1] << (32 - rest) : 0u;
        limbs_[i] = (limbs_[i] >> rest) | high;
      }
    }
    Trim();
    return *this;
  }

  BigUnsigned& Add(const BigUnsigned& other) {
    if (limbs_.size() < other.limbs_.size()) limbs_.resize(other.limbs_.size(), 0u);
    uint64_t carry = 0;
    for (std::size_t i = 0; i < limbs_.size(); ++i) {
      uint64_t sum = uint64_t{limbs_[i]} + (i < other.limbs_.size() ? other.limbs_[i] : 0u) + carry;
      limbs_[i] = static_cast<uint32_t>(sum);
      carry = sum >> 32;
    }
    if (carry != 0) limbs_.push_back(static_cast<uint32_t>(carry));
    return *this;
  }

  // Divides by `divisor` and answers the remainder.
  uint32_t DivSmall(uint32_t divisor) {
    uint64_t remainder = 0;
    for (std::size_t i = limbs_.size(); i-- > 0;) {
      uint64_t current = (remainder << 32) | limbs_[i];
      limbs_[i] = static_cast<uint32_t>(current / divisor);
      remainder = current % divisor;
    }
    Trim();
    return static_cast<uint32_t>(remainder);
  }

  // The value, which the caller knows fits 64 bits.
  uint64_t Low64() const {
    uint64_t low = limbs_.empty() ? 0 : limbs_[0];
    if (limbs_.size() > 1) low |= uint64_t{limbs_[1]} << 32;
    return low;
  }

  friend bool operator>=(const BigUnsigned& a, const BigUnsigned& b) {
    if (a.limbs_.size() != b.limbs_.size()) return a.limbs_.size() > b.limbs_.size();
    for (std::size_t i = a.limbs_.size(); i-- > 0;) {
      if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] > b.limbs_[i];
    }
    return true;
  }

 private:
  void Trim() {
    while (!limbs_.empty() && limbs_.back() == 0) limbs_.pop_back();
  }

  std::vector<uint32_t> limbs_;  // least significant first
};

// Whether magnitude / 2^shift, rounded to `places` with halves to even, is at
// least 1000. A tie at the boundary goes to 1000 (its last digit is even), so the
// test is magnitude / 2^shift >= 1000 - 0.5 * 10^-places, scaled to integers.
bool RoundsToThousandOrMore(uint64_t magnitude, int shift, int32_t places) {
  // m / 2^s >= (2 * 10^(p+3) - 1) / (2 * 10^p)  <=>  2 * m * 10^p + 2^s >= 2 * 10^(p+3) * 2^s.
  BigUnsigned lhs(magnitude);
  lhs.MulPow10(places).MulSmall(2).Add(BigUnsigned(1).ShiftLeft(shift));
  BigUnsigned rhs(2000);
  rhs.MulPow10(places).ShiftLeft(shift);
  return lhs >= rhs;
}

std::string SizeSuffixOfMagnitude(uint64_t magnitude, int32_t decimalPlaces) {
  int shift = 0;
  std::size_t unit = 0;
  while (unit + 1 < SizeSuffixes.size() && RoundsToThousandOrMore(magnitude, shift, decimalPlaces)) {
    shift += 10;
    ++unit;
  }
  // Round half away from zero at `decimalPlaces`: floor(m * 10^p / 2^s + 1/2).
  BigUnsigned scaled(magnitude);
  scaled.MulPow10(decimalPlaces).MulSmall(2).Add(BigUnsigned(1).ShiftLeft(shift)).ShiftRight(shift + 1);
  std::string fraction(static_cast<std::size_t>(decimalPlaces), '0');
  for (std::size_t i = fraction.size(); i-- > 0;) fraction[i] = static_cast<char>('0' + scaled.DivSmall(10));
  const Sys::CultureInfo& culture = Sys::CultureInfo::CurrentCulture();
  std::string text = Sys::ToString(scaled.Low64(), "N0", culture);
  if (decimalPlaces > 0) text += culture.NumberFormat().decimalSeparator + fraction;
  text += ' ';
  text += SizeSuffixes[unit];
  return text;
}

uint64_t Magnitude(int64_t value) {
  return value < 0 ? uint64_t{0} - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

std::string CstOf(int64_t a) {
  if (a == 0) return {};
  const Sys::CultureInfo& culture = Sys::CultureInfo::CurrentCulture();
  std::string digits = Sys::ToString(Magnitude(a), "N0", culture);
  return a < 0 ? culture.NumberFormat().negativeSign + digits : digits;
}

}  // namespace

std::string SizeSuffix(int64_t value, int32_t decimalPlaces) {
  if (value < 0) return "-" + SizeSuffixOfMagnitude(Magnitude(value), 1);
  if (decimalPlaces < 0 || decimalPlaces > 28) {
    throw Sys::ArgumentException("Decimal can only round to between 0 and 28 digits of precision.", "decimalPlaces");
  }
  return SizeSuffixOfMagnitude(static_cast<uint64_t>(value), decimalPlaces);
}

bool IsEmpty(TextArg str) { return str.View().empty(); }

bool IsNotEmpty(TextArg str) { return !IsEmpty(str); }

int32_t GetLength(TextArg str) { return Sys::Utf16Length(str.View()); }

std::string Cst(int32_t a) { return CstOf(a); }

std::string Cst(int64_t a) { return CstOf(a); }

}  // namespace StringExtention
