// Asset bundles: packed files of configuration assets, opened synchronously.
//
//   auto bundle = Tovra::AssetBundle::LoadFromFile(Tovra::PackedFiles::FullPath(path));
//   if (bundle) for (auto& registry : bundle->LoadAllAssets<SdkRegistry>()) ...
//
// The file is UTF-8 text: the line "TOVRA-BUNDLE 1", then one JSON object
//
//   {"objects": [{"id": 1, "type": "SdkRegistry", "name": "SdkRegistry", "fields": {...}},
//                {"id": 2, "type": "Demo.KrLoginConfig", "fields": {...}}]}
//
// Each object names its type by the full name of its descriptor in the reflection
// registry (Sys::TypeOf<T>()->FullName(), which a code module sets when it binds T).
// Its "fields" are read by the JSON mapper through the type's JsonFields(); a Ref<T>
// field holds {"ref": id} of another object of the same bundle, or null.
//
// Types become readable with SerializedTypes::Register<T>(), from the host or from a
// code module's entry point. An object of a type nobody registered is a missing
// object: it is not made, and references to it read as missing (absent) references.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Sys/Reflection.h"
#include "Tovra/JsonUtility.h"
#include "Tovra/ScriptableObject.h"

namespace Tovra {

// The configuration asset types that bundles can hold, by descriptor full name.
// Main thread only (registration happens at start-up and in module entry points).
class SerializedTypes {
 public:
  struct Entry {
    const Sys::Type* type = nullptr;
    std::function<std::shared_ptr<ScriptableObject>()> make;
    // Fills the object's serialized fields; raises Sys::ArgumentException naming the place.
    std::function<void(ScriptableObject&, const json_detail::Json& fields, const json_detail::Place& path)> read;
  };

  template <class T>
  static void Register() {
    static_assert(std::is_base_of_v<ScriptableObject, T> && !std::is_abstract_v<T>,
                  "concrete configuration assets only");
    Add({Sys::TypeOf<T>(), [] { return ScriptableObject::CreateInstance<T>(); },
         [](ScriptableObject& object, const json_detail::Json& fields, const json_detail::Place& path) {
           json_detail::ReadRecord(fields, static_cast<T&>(object), path, 1);
         }});
  }
  // The registered type of that full name, null when none.
  static const Entry* Find(const std::string& fullName);

 private:
  static void Add(Entry entry);
};

class AssetBundle {
 public:
  // Opens the bundle file: no checksum, synchronous. Null (and an engine error line)
  // when the file cannot be read or is not a bundle. A file may be opened any number
  // of times; each opening reads its own copy of the objects.
  static std::shared_ptr<AssetBundle> LoadFromFile(const std::string& path);
  // The bundles open now, in opening order. A bundle is open while someone holds it;
  // the last holder letting go closes it (its objects go with it).
  static std::vector<std::shared_ptr<AssetBundle>> GetAllLoadedAssetBundles();

  // Every live object of the bundle whose type is T or derives from T, in file order.
  // The first call makes the objects; raises Sys::ArgumentException naming the place
  // for a malformed object or field (the bundle then holds no objects).
  template <class T>
  std::vector<std::shared_ptr<T>> LoadAllAssets() {
    std::vector<std::shared_ptr<T>> found;
    for (const auto& object : Objects())
      if (auto typed = std::dynamic_pointer_cast<T>(object); typed && typed->IsAlive()) found.push_back(typed);
    return found;
  }

  const std::string& Path() const { return path_; }

 private:
  AssetBundle(std::string path, json_detail::Json document) : path_(std::move(path)), document_(std::move(document)) {}
  const std::vector<std::shared_ptr<ScriptableObject>>& Objects();

  std::string path_;
  json_detail::Json document_;
  bool made_ = false;
  // The bundle owns its objects; everyone else holds them or refers to them by Ref.
  std::vector<std::shared_ptr<ScriptableObject>> objects_;
};

}  // namespace Tovra
