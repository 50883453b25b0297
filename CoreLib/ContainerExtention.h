// Short helpers on lists, maps and sequences, most of them tolerant of an absent
// container: reading, ranges, searching, adding, storing, removing, map lookups,
// copies, conversions, sorting and selection. This header gathers the families;
// each lives in a header of its own (ContainerExtentionRead.h, ...Add.h, ...).
//
//   std::vector<int> hp{10, 20};
//   ContainerExtention::Get(hp, 5, 99);          // 99: index outside the list
//   ContainerExtention::IsEmpty(&hp);            // false; a null pointer is empty
//   ContainerExtention::AddSorted(hp, 15, [](int a, int b) { return a - b; });  // [10, 15, 20]
//   BraskCoreLib::Dictionary<std::string, int> hits;
//   ContainerExtention::Set(hits, "a", ContainerExtention::Get(hits, "a") + 1);
//
// Container arguments. A list is a std::vector<T>, a map a std::unordered_map
// (the core library's own is BraskCoreLib::Dictionary). Every helper takes its
// container as any of:
//   - the container itself (a reference): never absent;
//   - a pointer to it: nullptr is an absent container;
//   - a std::shared_ptr to it: nullptr is an absent container.
// Each helper says what an absent container does; "null-reference error" means
// Sys::NullReferenceException. Since a bare `nullptr` names no element type,
// an absent list is passed typed: `IsEmpty(static_cast<std::vector<int>*>(nullptr))`.
//
// Elements that can be null: raw pointers, std::shared_ptr, std::unique_ptr,
// std::optional and Sys::Object (an empty box). Plain values are never null.
//
// Caller functions (predicates, comparers) are any callables; a std::function
// or a function pointer may be empty, which raises a null-reference error at
// the moment it would be called. They receive a copy of the element, so one
// that changes the list meanwhile still holds a valid argument.
#pragma once

#include "ContainerExtentionAdd.h"
#include "ContainerExtentionArgs.h"
#include "ContainerExtentionConvert.h"
#include "ContainerExtentionCopy.h"
#include "ContainerExtentionInt32.h"
#include "ContainerExtentionMap.h"
#include "ContainerExtentionRead.h"
#include "ContainerExtentionRemove.h"
#include "ContainerExtentionSelection.h"
#include "ContainerExtentionSequence.h"
#include "Dictionary.h"
