// The web shop's numeric channel codes, and the code of each account type that has one.
//
//   WexloWebChannelType::FromAccountType(AccountType::Mi) == WexloWebChannelType::Xiaomi
#pragma once

#include <cstdint>

#include "ProjSetting/AccountType.h"

namespace Ketta::Sdk::WexloWeb {

// A static class: the codes 8, 11 and 13 are not used.
namespace WexloWebChannelType {

inline constexpr int32_t Apple = 1;
inline constexpr int32_t Huawei = 2;
inline constexpr int32_t Xiaomi = 3;
inline constexpr int32_t Oppo = 4;
inline constexpr int32_t Vivo = 5;
inline constexpr int32_t Honor = 6;
inline constexpr int32_t Zorvane = 7;
inline constexpr int32_t Dellun = 9;
inline constexpr int32_t Stovo = 10;
inline constexpr int32_t Gorm = 12;
inline constexpr int32_t Tarsk = 14;
inline constexpr int32_t Mirsk = 15;
inline constexpr int32_t Quorv = 16;
inline constexpr int32_t Wexlo = 100;

// The channel code of `accountType`. Raises Sys::NotSupportedException
// "AccountType {0} has no wexlo channel type mapping" ({0}: the member name, or the
// number when it names no member) for an account type without a channel.
int32_t FromAccountType(BraskCoreLib::ProjSetting::AccountType accountType);

}  // namespace WexloWebChannelType

}  // namespace Ketta::Sdk::WexloWeb
