#include "Tovra/Object.h"

#include <algorithm>

#include "Callbacks.h"
#include "Sys/Exception.h"
#include "Tovra/Behaviour.h"
#include "Tovra/Scene.h"

namespace Tovra {

Object::Object(std::string name) : name_(std::move(name)) {}
Object::~Object() = default;

void Object::MarkDestroyed() {
  if (destroyed_) return;
  OnDestroyObject();
  destroyed_ = true;
}

void Object::Destroy(Object* object) {
  if (!object || !object->IsAlive()) return;
  // Keep the memory until the frame ends: callers up the stack may still be inside it.
  Scene::Active().destroyed_.push_back(object->shared_from_this());
  if (auto* go = dynamic_cast<GameObject*>(object)) {
    go->MarkDestroyed();
    if (go->parent_) {
      auto& siblings = go->parent_->children_;
      siblings.erase(std::remove_if(siblings.begin(), siblings.end(), [go](auto& c) { return c.get() == go; }),
                     siblings.end());
      go->parent_ = nullptr;
    } else {
      Scene::Active().TakeRoot(go);
    }
  } else if (auto* component = dynamic_cast<Component*>(object)) {
    component->MarkDestroyed();
    if (auto* owner = component->gameObject_) {
      auto& list = owner->components_;
      list.erase(std::remove_if(list.begin(), list.end(), [component](auto& c) { return c.get() == component; }),
                 list.end());
    }
  } else {
    object->MarkDestroyed();
  }
}

void Object::DestroyImmediate(Object* object) {
  if (!object || !object->IsAlive()) return;
  auto keep = object->shared_from_this();
  Destroy(object);
  auto& pending = Scene::Active().destroyed_;
  pending.erase(std::remove(pending.begin(), pending.end(), keep), pending.end());
}

void Object::DontDestroyOnLoad(GameObject* object) {
  if (object && object->IsAlive()) object->root()->keptAcrossLoads_ = true;
}

void Component::OnDestroyObject() {
  RunCallback([this] { OnDestroy(); });
}

std::shared_ptr<Component> Component::Clone() const {
  throw Sys::NotSupportedException("The component on '" + (gameObject_ ? gameObject_->name() : name()) +
                                   "' cannot be copied.");
}

std::shared_ptr<GameObject> GameObject::CopyTree(const GameObject& from, const std::string& name) {
  auto copy = std::make_shared<GameObject>(name);
  for (const auto& c : from.components_)
    if (c->IsAlive()) copy->Attach(c->Clone());
  for (const auto& child : from.children_) {
    if (!child->IsAlive()) continue;
    auto childCopy = CopyTree(*child, child->name());
    childCopy->parent_ = copy.get();
    copy->children_.push_back(std::move(childCopy));
  }
  copy->activeSelf_ = from.activeSelf_;
  return copy;
}

GameObject* GameObject::Clone(const std::string& name) const {
  auto copy = CopyTree(*this, name);
  Scene::Active().AddRoot(copy);
  if (copy->activeSelf_) copy->EnableBelow();
  return copy.get();
}

std::shared_ptr<GameObject> GameObject::Create(std::string name) {
  auto go = std::make_shared<GameObject>(std::move(name));
  Scene::Active().AddRoot(go);
  return go;
}

GameObject::GameObject(std::string name) : Object(std::move(name)) {}
GameObject::~GameObject() = default;

void GameObject::Attach(std::shared_ptr<Component> component) {
  component->gameObject_ = this;
  components_.push_back(std::move(component));
}

void GameObject::Added(Component* component) {
  if (!component->IsBehaviour()) return;
  auto* behaviour = static_cast<Behaviour*>(component);
  if (behaviour->isActiveAndEnabled()) RunCallback([behaviour] { behaviour->OnEnable(); });
}

void GameObject::EnableBelow() {
  // Copies: an OnEnable may add components or objects.
  auto components = components_;
  for (auto& c : components) {
    auto* behaviour = c->IsBehaviour() ? static_cast<Behaviour*>(c.get()) : nullptr;
    if (behaviour && behaviour->isActiveAndEnabled()) RunCallback([behaviour] { behaviour->OnEnable(); });
  }
  auto children = children_;
  for (auto& child : children)
    if (child->IsAlive() && child->activeSelf_) child->EnableBelow();
}

void GameObject::SetParent(GameObject* parent) {
  if (parent == parent_) return;
  for (auto* up = parent; up; up = up->parent_)
    if (up == this) return;  // would make a cycle
  std::shared_ptr<GameObject> self;
  if (parent_) {
    auto& siblings = parent_->children_;
    auto it = std::find_if(siblings.begin(), siblings.end(), [this](auto& c) { return c.get() == this; });
    self = *it;
    siblings.erase(it);
  } else {
    self = Scene::Active().TakeRoot(this);
  }
  if (!self) return;
  parent_ = parent;
  if (parent) parent->children_.push_back(std::move(self));
  else Scene::Active().AddRoot(std::move(self));
}

GameObject* GameObject::root() {
  GameObject* top = this;
  while (top->parent_) top = top->parent_;
  return top;
}

void GameObject::SetActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  // Deactivation stops the routines of every behaviour below, as the engine does.
  if (wasActive && !active) StopRoutinesBelow();
  if (!wasActive && activeInHierarchy()) EnableBelow();
}

bool GameObject::activeInHierarchy() const {
  for (const GameObject* go = this; go; go = go->parent_)
    if (!go->activeSelf_) return false;
  return true;
}

void GameObject::StopRoutinesBelow() {
  for (auto& c : components_)
    if (c->IsBehaviour()) static_cast<Behaviour*>(c.get())->StopAllCoroutines();
  for (auto& child : children_) child->StopRoutinesBelow();
}

void GameObject::OnDestroyObject() {
  for (auto& child : children_) child->MarkDestroyed();
  for (auto& c : components_) c->MarkDestroyed();
}

}  // namespace Tovra
