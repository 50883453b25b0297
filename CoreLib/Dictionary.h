// The map of the core library: a hash map under the runtime's default key
// equality and hashing, whose nodes are recycled (see NodeCacheAllocator).
//
//   BraskCoreLib::Dictionary<std::string, int> hits;
//   hits["a"] += 1;
#pragma once

#include <unordered_map>
#include <utility>

#include "ObjPool/NodeCacheAllocator.h"
#include "Sys/Equality.h"

namespace BraskCoreLib {

// Its walk order is the hash table's own order, which no caller may rely on. The
// pools hand out this type and the map copies answer it.
template <class K, class V>
using Dictionary = std::unordered_map<K, V, Sys::DefaultHasher<K>, Sys::DefaultEqualTo<K>,
                                      ObjPool::NodeCacheAllocator<std::pair<const K, V>>>;

}  // namespace BraskCoreLib
