// A configuration asset: a data object of the engine that asset bundles store (SDK
// settings, registries). Held through Ref<T>, which tests false once the asset is
// destroyed, so a destroyed or missing asset counts as absent:
//
//   auto cfg = Tovra::ScriptableObject::CreateInstance<MyConfig>();
//   Tovra::Ref<MyConfig> held = cfg;
//   Tovra::Object::Destroy(cfg.get());   // held is now false
//
// An asset lists its serialized fields (private ones included) with a public static
// `JsonFields()` as the JSON mapper reads them (see JsonUtility.h); that is what its
// stored data fills in.
#pragma once

#include <memory>

#include "Tovra/Object.h"

namespace Tovra {

class ScriptableObject : public Object {
 public:
  // A new asset of type T, made by its default constructor.
  template <class T>
  static std::shared_ptr<T> CreateInstance() {
    static_assert(std::is_base_of_v<ScriptableObject, T>, "only configuration assets");
    return std::make_shared<T>();
  }

 protected:
  ScriptableObject() = default;
};

}  // namespace Tovra
