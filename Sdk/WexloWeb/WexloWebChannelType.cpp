#include "WexloWeb/WexloWebChannelType.h"

#include "Sys/Exception.h"
#include "Sys/Format.h"

namespace Ketta::Sdk::WexloWeb::WexloWebChannelType {

int32_t FromAccountType(BraskCoreLib::ProjSetting::AccountType accountType) {
  using BraskCoreLib::ProjSetting::AccountType;
  switch (accountType) {
    case AccountType::Apple: return Apple;
    case AccountType::Huawei: return Huawei;
    case AccountType::China: return Wexlo;
    case AccountType::Quorv: return Quorv;
    case AccountType::Oppo: return Oppo;
    case AccountType::Vivo: return Vivo;
    case AccountType::Honor: return Honor;
    case AccountType::Stovo: return Stovo;
    case AccountType::Zorvane: return Zorvane;
    case AccountType::Mi: return Xiaomi;
    case AccountType::Gorm: return Gorm;
    case AccountType::CnTarsk: return Tarsk;
    case AccountType::Pilsk: return Dellun;
    case AccountType::CnMirsk: return Mirsk;
    default:
      throw Sys::NotSupportedException(Sys::Format("AccountType {0} has no wexlo channel type mapping", accountType));
  }
}

}  // namespace Ketta::Sdk::WexloWeb::WexloWebChannelType
