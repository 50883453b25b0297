// The contract of objects kept by ObjPool.
//
//   class Handle : public BraskCoreLib::ObjPool::IFlushable { ... };
//   auto h = ObjPool<Handle>::Get();   // h->GetFlushed() == false
//   ObjPool<Handle>::Release(h);       // flushed; a second Release is ignored
#pragma once

namespace BraskCoreLib::ObjPool {

class IFlushable {
 public:
  virtual ~IFlushable() = default;
  // True while the object lies in its pool, false while a caller holds it.
  virtual bool GetFlushed() = 0;
  // Records the flag; ObjPool sets false when handing out and true when taking back.
  virtual void SetFlushed(bool flushed) = 0;
  // The user is finished with the object; what follows is the implementer's business.
  virtual void Flush() = 0;
};

}  // namespace BraskCoreLib::ObjPool
