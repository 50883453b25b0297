// Scene objects and components.
//
// A GameObject sits in the active scene (or under a parent object) and carries
// components. Objects are owned by the scene; everything else holds them
// through Ref<T>, which tests false once the object is destroyed:
//
//   auto go = Tovra::GameObject::Create("Boot");
//   Tovra::Ref<Boot> boot = go->AddComponent<Boot>();
//   Tovra::Object::Destroy(go.get());
//   if (!boot) { /* gone */ }
#pragma once

#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace Tovra {

class GameObject;
class Behaviour;

// Base of everything the scene owns.
class Object : public std::enable_shared_from_this<Object> {
 public:
  virtual ~Object();
  Object& operator=(const Object&) = delete;

  const std::string& name() const { return name_; }
  void set_name(std::string name) { name_ = std::move(name); }
  // The liveness test: false once Destroy has been called on the object (or its owner).
  bool IsAlive() const { return !destroyed_; }

  // Destroys the object: a GameObject with its components and children, a component alone.
  // The object counts as absent at once; its memory is released at the end of the frame.
  static void Destroy(Object* object);
  // Destroys and releases within the call.
  static void DestroyImmediate(Object* object);
  // Keeps the object's root alive when the next scene is loaded.
  static void DontDestroyOnLoad(GameObject* object);

  // A copy of `original` at the scene root: a GameObject with its components and children
  // (named "<name>(Clone)"), or a component's whole object, answering the clone's component
  // of the same place. Null for a null or destroyed original. A component that cannot be
  // copied (see Cloneable) raises Sys::NotSupportedException.
  template <class T>
  static T* Instantiate(T* original);

 protected:
  explicit Object(std::string name = {});
  // Copies what a clone keeps: the name, not the identity or the liveness (the
  // shared-from-this base copies no owner).
  Object(const Object& other) : std::enable_shared_from_this<Object>(other), name_(other.name_) {}
  // Called once when the object is destroyed, before it counts as absent to others.
  virtual void OnDestroyObject() {}

 private:
  friend class GameObject;
  friend class Scene;
  void MarkDestroyed();
  std::string name_;
  bool destroyed_ = false;
};

// Weak reference to a scene object that tests false once the object is destroyed.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) {
    if (object) ptr_ = std::static_pointer_cast<T>(std::static_pointer_cast<Object>(object->shared_from_this()));
  }
  Ref(const std::shared_ptr<T>& object) : ptr_(object) {}
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}

  // The object while alive, else null.
  T* get() const {
    auto p = ptr_.lock();
    return p && p->IsAlive() ? p.get() : nullptr;
  }
  explicit operator bool() const { return get() != nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  bool operator==(const Ref& other) const { return get() == other.get(); }

 private:
  std::weak_ptr<T> ptr_;
};

class Component : public Object {
 public:
  GameObject* gameObject() const { return gameObject_; }

  // Called once before the first per-frame update of the component.
  virtual void Start() {}
  // Called every frame while the component is enabled and its object active.
  virtual void Update() {}
  // Called when the component or its object is destroyed.
  virtual void OnDestroy() {}

  virtual bool IsBehaviour() const { return false; }
  // A copy of this component for a cloned object; components copy themselves through Cloneable.
  virtual std::shared_ptr<Component> Clone() const;

 protected:
  Component() = default;
  // A copy belongs to no object yet and has not started.
  Component(const Component& other) : Object(other) {}
  void OnDestroyObject() override;

 private:
  friend class Object;
  friend class GameObject;
  friend class Scene;
  friend class PlayerLoop;
  GameObject* gameObject_ = nullptr;
  bool started_ = false;
};

class GameObject final : public Object {
 public:
  // Makes an object at the root of the active scene.
  static std::shared_ptr<GameObject> Create(std::string name);
  explicit GameObject(std::string name);  // use Create
  ~GameObject() override;

  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto component = std::make_shared<T>(std::forward<Args>(args)...);
    T* raw = component.get();
    Attach(std::move(component));
    Added(raw);
    return raw;
  }
  // The first live component of type T (or derived), null when none.
  template <class T>
  T* GetComponent() const {
    for (const auto& c : components_)
      if (auto* t = dynamic_cast<T*>(c.get()); t && t->IsAlive()) return t;
    return nullptr;
  }
  // The first live component of type T on this object or below it, depth first.
  template <class T>
  T* GetComponentInChildren() const {
    if (auto* t = GetComponent<T>()) return t;
    for (const auto& child : children_)
      if (auto* t = child->template GetComponentInChildren<T>()) return t;
    return nullptr;
  }
  const std::vector<std::shared_ptr<Component>>& components() const { return components_; }

  // Hierarchy. A parent of null moves the object to the scene root.
  void SetParent(GameObject* parent);
  GameObject* parent() const { return parent_; }
  // The topmost object above this one, or this one at the root.
  GameObject* root();
  const std::vector<std::shared_ptr<GameObject>>& children() const { return children_; }

  void SetActive(bool active);
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const;

  bool keptAcrossLoads() const { return keptAcrossLoads_; }

  // A copy of this object with copies of its components and children, at the scene root.
  GameObject* Clone(const std::string& name) const;

 protected:
  void OnDestroyObject() override;

 private:
  friend class Object;
  friend class Scene;
  void Attach(std::shared_ptr<Component> component);
  // A behaviour added to an active object is enabled at once.
  void Added(Component* component);
  void StopRoutinesBelow();
  // OnEnable for the enabled behaviours of this active object and its active children.
  void EnableBelow();
  // Copies of the object's components and children; the copy is not yet in the scene.
  static std::shared_ptr<GameObject> CopyTree(const GameObject& from, const std::string& name);
  std::vector<std::shared_ptr<Component>> components_;
  std::vector<std::shared_ptr<GameObject>> children_;
  GameObject* parent_ = nullptr;
  bool activeSelf_ = true;
  bool keptAcrossLoads_ = false;
};

// Lets a component be copied when its object is cloned, by its copy constructor:
//   class Bullet : public Tovra::Cloneable<Bullet> { ... };
template <class Derived, class Base = Component>
class Cloneable : public Base {
 public:
  using Base::Base;
  std::shared_ptr<Component> Clone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

template <class T>
T* Object::Instantiate(T* original) {
  if (!original || !original->IsAlive()) return nullptr;
  if constexpr (std::is_base_of_v<GameObject, T>) {
    return original->Clone(original->name() + "(Clone)");
  } else {
    static_assert(std::is_base_of_v<Component, T>, "only objects and components are cloned");
    GameObject* owner = original->gameObject();
    const auto& list = owner->components();
    std::size_t index = 0;
    while (index < list.size() && list[index].get() != original) ++index;
    GameObject* copy = owner->Clone(owner->name() + "(Clone)");
    return static_cast<T*>(copy->components()[index].get());
  }
}

}  // namespace Tovra
