/*
 * Throws OperationCanceledException once cancellation is requested; otherwise the check does
 * nothing.
 */
#include "Sys/Cancellation.h"

#include "Sys/Exception.h"

namespace Sys {

void CancellationToken::ThrowIfCancellationRequested() const {
  if (IsCancellationRequested()) throw OperationCanceledException();
}

}  // namespace Sys
