// The loaded module of the type helper tests: interfaces, abstract and static
// classes, a generic interface with constructed forms, list-like types,
// obsolete marks and names that collide across simple and full names.
#pragma once

#include <memory>
#include <string>

#include "Sys/Reflection.h"

namespace Fixture {
struct Circle {
  int r = 0;
};
struct Square {
  int side = 4;
};
struct Point {
  int x = 0, y = 0;
  bool operator==(const Point&) const = default;
};
}  // namespace Fixture

template <>
inline constexpr bool Sys::IsValueType<Fixture::Point> = true;

struct GameModule {
  const Sys::Type* shape;
  const Sys::Type* named;
  const Sys::Type* base;
  const Sys::Type* circle;
  const Sys::Type* square;
  const Sys::Type* handler;  // IHandler`1, a generic interface definition
  const Sys::Type* intHandler;
  const Sys::Type* abstractHandler;
  const Sys::Type* bag;        // implements the untyped list interface
  const Sys::Type* typedOnly;  // implements only IList`1[Int32]
  const Sys::Type* fruit;
  const Sys::Type* marker;      // "Game.Marker", simple name "Marker"
  const Sys::Type* bareMarker;  // full name "Marker", later in the module
  const Sys::Type* legacy;
  std::shared_ptr<Sys::Module> module;
};

inline int Old() { return 0; }

// Made and registered once; its types bind Fixture::Circle and Fixture::Square.
// The module is named from this program, so it is the tests' calling module.
inline GameModule& Game() {
  static GameModule* game = [] {
    auto* g = new GameModule();
    auto core = [](const char* name) { return Sys::Module::Core().GetType(name).get(); };
    const Sys::Type* obsolete = core("System.ObsoleteAttribute");
    Sys::ModuleBuilder m;
    m.Name("Game", "Game, Version=1.0.0.0");
    g->shape = m.Type("Game.IShape").Interface().Get().get();
    g->named = m.Type("Game.INamed").Interface().Implements(g->shape).Get().get();
    g->base = m.Type("Game.ShapeBase").Abstract().Implements(g->named).Attribute(obsolete).Get().get();
    g->circle = m.Type("Game.Circle").Base(g->base).Cpp<Fixture::Circle>().Get().get();
    g->square = m.Type("Game.Square").Base(g->base).Cpp<Fixture::Square>().Get().get();
    g->handler = m.Type("Game.IHandler`1").Interface().GenericParameters({"T"}).Get().get();
    g->intHandler = m.Type("Game.IntHandler").Implements(g->handler->MakeGenericType({Sys::TypeOf<int>()})).Get().get();
    g->abstractHandler = m.Type("Game.AbstractHandler")
                             .Abstract()
                             .Implements(g->handler->MakeGenericType({Sys::TypeOf<std::string>()}))
                             .Get()
                             .get();
    g->bag = m.Type("Game.Bag").Implements(core("System.Collections.IList")).Get().get();
    g->typedOnly = m.Type("Game.TypedOnly")
                       .Implements(core("System.Collections.Generic.IList`1")->MakeGenericType({Sys::TypeOf<int>()}))
                       .Get()
                       .get();
    g->fruit = m.Type("Game.IFruit").Interface().Get().get();
    // Module order banana, Cherry, Apple; culture order Apple, banana, Cherry.
    for (const char* name : {"Game.banana", "Game.Cherry", "Game.Apple"}) m.Type(name).Implements(g->fruit);
    g->marker = m.Type("Game.Marker").Get().get();
    g->bareMarker = m.Type("Marker").Get().get();
    g->legacy = m.Type("Game.Legacy")
                    .Attribute(obsolete)
                    .StaticMethod("Old", &Old)
                    .MethodAttribute(obsolete)
                    .Field("hp", Sys::TypeOf<int>(), obsolete)
                    .Field("mp", Sys::TypeOf<int>())
                    .Get()
                    .get();
    m.Type("Game.LegacyChild").Base(g->legacy);
    m.Type("Game.Tools").Static();
    g->module = m.Build();
    Sys::ModuleRegistry::Instance().Add(g->module);
    return g;
  }();
  return *game;
}
