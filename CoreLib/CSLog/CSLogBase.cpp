#include "CSLog/CSLogBase.h"

namespace BraskCoreLib::CSLog {

bool CSLogBase::GetFlushed() { return flushed; }

void CSLogBase::SetFlushed(bool flushed) {
  this->flushed = flushed;
  Clear();
}

void CSLogBase::Flush() { Clear(); }

}  // namespace BraskCoreLib::CSLog
