#include "InstanceCreator.h"

#include "Sys/Exception.h"

namespace BraskCoreLib::detail {

Sys::Func<Sys::Object> CreateActivator(const Sys::Type* type) {
  if (type == nullptr) throw Sys::NullReferenceException("type");
  Sys::DynamicMethod method("CreateInstance", type);
  if (!type->HasDefaultConstructor())
    throw Sys::MissingMethodException("No parameterless constructor defined for type '" + type->FullName() + "'.");
  return method.CreateDelegate<Sys::Func<Sys::Object>>([type] { return type->CreateInstance(); });
}

}  // namespace BraskCoreLib::detail
