// Enumerations for the enum helper tests: sizes around the switch from the
// general parse to the name table, case collisions, aliases and odd widths.
#pragma once

#include <cstdint>

#include "Sys/Reflection.h"

// Ten names p0..p9 and a hundred A0..J9, numbered 0..99 in order.
#define KETTA_TEN_NAMES(p) p##0, p##1, p##2, p##3, p##4, p##5, p##6, p##7, p##8, p##9
#define KETTA_HUNDRED_NAMES                                                                           \
  KETTA_TEN_NAMES(A), KETTA_TEN_NAMES(B), KETTA_TEN_NAMES(C), KETTA_TEN_NAMES(D), KETTA_TEN_NAMES(E), \
      KETTA_TEN_NAMES(F), KETTA_TEN_NAMES(G), KETTA_TEN_NAMES(H), KETTA_TEN_NAMES(I), KETTA_TEN_NAMES(J)
// SYS_ENUM over macro-made member lists (its own # would keep the macro names).
#define KETTA_DESCRIBE_ENUM(Type, ...) SYS_ENUM(Type, __VA_ARGS__)

namespace EnumFixtures {
// 100 distinct lower-case names: the general parse.
enum class Hundred { KETTA_HUNDRED_NAMES };
// 101 distinct names: the name table.
enum class HundredAndOne { KETTA_HUNDRED_NAMES, Name };
// 101 declared members, 100 distinct lower-case names: still the general parse.
enum class HundredAndAlias { KETTA_HUNDRED_NAMES, a0 = 0 };
// A case collision with different numbers.
enum class Collide { Alpha = 1, ALPHA = 2, Beta = 3 };
// Aliases and a negative member.
enum class Aliased { Zero = 0, One = 1, Uno = 1, Minus = -1 };
enum class Wide : int64_t { Small = 1, Huge = 0x100000000 };
enum class Narrow : uint8_t { Low = 1, High = 255 };
enum class Unsigned32 : uint32_t { Top = 0x80000000u };
}  // namespace EnumFixtures

KETTA_DESCRIBE_ENUM(EnumFixtures::Hundred, KETTA_HUNDRED_NAMES)
KETTA_DESCRIBE_ENUM(EnumFixtures::HundredAndOne, KETTA_HUNDRED_NAMES, Name)
KETTA_DESCRIBE_ENUM(EnumFixtures::HundredAndAlias, KETTA_HUNDRED_NAMES, a0)
SYS_ENUM(EnumFixtures::Collide, Alpha, ALPHA, Beta)
SYS_ENUM(EnumFixtures::Aliased, Zero, One, Uno, Minus)
SYS_ENUM(EnumFixtures::Wide, Small, Huge)
SYS_ENUM(EnumFixtures::Narrow, Low, High)
SYS_ENUM(EnumFixtures::Unsigned32, Top)
