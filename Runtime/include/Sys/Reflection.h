// The reflection registry: loaded code modules, their types and the public
// static methods that can be called by name.
//
// A code module registers itself from its entry point through a ModuleBuilder:
//
//   extern "C" void SysModuleMain(Sys::ModuleBuilder& m) {
//     m.Name("Ketta", "Ketta, Version=1.0.0.0");
//     m.Type("Ketta.Boot.HotUpdateLoginPreparer").StaticMethod("PrepareLoginScene", &Prepare);
//     auto shape = m.Type("Ketta.IShape").Interface().Get();
//     m.Type("Ketta.Circle").Implements(shape.get()).Cpp<Circle>();
//   }
//
// and callers look it up: module->GetType(fullName)->GetMethod(name)->Invoke(args).
//
// C++ types map to descriptors through Sys::TypeOf<T>():
//   TypeOf<int>()->Name() == "Int32"; TypeOf<std::string>()->FullName() == "System.String";
//   TypeOf<std::vector<T>>() is "System.Collections.Generic.List`1" over TypeOf<T>();
//   an enum described with SYS_ENUM has its members; any other class gets a descriptor
//   named after its C++ name ("A::B::C" -> full name "A.B.C", name "C") unless a module
//   bound it with TypeBuilder::Cpp<T>().
//
// Conventions:
// - One type is one descriptor: array types and constructed generic types are made
//   once and cached, so descriptors compare by address.
// - Descriptors live as long as their module; the core types, the descriptors made by
//   TypeOf and the modules in the registry live for the whole process.
// - Full names: "Ns.Name", arrays "Ns.Name[]" / "Ns.Name[,]", constructed generics
//   "Ns.Name`1[Arg.FullName,...]" (the managed ToString form, without assembly names).
// - The core types (System.Object, System.String, the primitives, System.Array,
//   System.Enum, System.Attribute, System.ObsoleteAttribute, the collection
//   interfaces and List`1) sit in Module::Core(), which is not one of the loaded
//   modules of ModuleRegistry::Modules().
// - Reference types are held as std::shared_ptr<T>; the factory of a class type
//   answers a boxed std::shared_ptr<T>, of a value type a boxed T.
// - Run-time method generation is off by default (the ahead-of-time target);
//   DynamicMethod raises NotSupportedException "Operation is not supported on this
//   platform." then.
//
// The parts live in headers of their own: Sys/Type.h (descriptors), Sys/TypeOf.h
// (C++ types and SYS_ENUM), Sys/Enum.h (enum text and parsing), Sys/Module.h
// (modules, their builder and the registry), Sys/RuntimeFeature.h (switches).
#pragma once

#include "Sys/Enum.h"
#include "Sys/Module.h"
#include "Sys/RuntimeFeature.h"
#include "Sys/Type.h"
#include "Sys/TypeOf.h"
