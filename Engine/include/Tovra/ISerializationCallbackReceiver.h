// Lets an object prepare itself for the serializer and rebuild itself afterwards: the
// serializer calls OnBeforeSerialize before it stores the object's serialized fields,
// and OnAfterDeserialize once it has filled them in.
//
//   class Table : public Tovra::ISerializationCallbackReceiver {
//     void OnBeforeSerialize() override { /* copy the live map into the stored arrays */ }
//     void OnAfterDeserialize() override { /* rebuild the map from them */ }
//   };
#pragma once

namespace Tovra {

class ISerializationCallbackReceiver {
 public:
  virtual ~ISerializationCallbackReceiver() = default;
  virtual void OnBeforeSerialize() = 0;
  virtual void OnAfterDeserialize() = 0;
};

}  // namespace Tovra
