#include "SceneDescription.h"

#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

#include "Sys/Exception.h"
#include "Tovra/Canvas.h"
#include "Tovra/ColorUtility.h"
#include "Tovra/UI/RectMask2D.h"

namespace screen {
namespace {

class Builder {
 public:
  explicit Builder(std::string path) : path_(std::move(path)) {}

  [[noreturn]] void Fail(const std::string& problem) const {
    throw std::runtime_error("scene '" + path_ + "': " + problem);
  }

  Tovra::Color ColorOf(const std::string& html, const std::string& where) const {
    Tovra::Color c;
    if (!Tovra::ColorUtility::TryParseHtmlString(html, c)) Fail(where + ": colour '" + html + "' does not parse");
    return c;
  }

  // Makes the object of `node` (at `depth`, the root being 1) and its children below
  // `parent`; answers the object.
  Tovra::GameObject* Make(const NodeDesc& node, Tovra::GameObject* parent, int depth = 1) {
    if (depth > kMaxSceneDepth) Fail("objects nest deeper than " + std::to_string(kMaxSceneDepth) + " levels");
    if (node.name.empty()) Fail("an object has no name");
    if (objects_.count(node.name)) Fail("two objects are named '" + node.name + "'");
    auto go = Tovra::GameObject::Create(node.name);
    if (parent) go->SetParent(parent);
    objects_[node.name] = go.get();
    nodes_.push_back({&node, go.get()});

    auto* rt = go->AddComponent<Tovra::RectTransform>();
    Pair(node.anchorMin, "anchorMin", node, [&](Tovra::Vector2 v) { rt->set_anchorMin(v); });
    Pair(node.anchorMax, "anchorMax", node, [&](Tovra::Vector2 v) { rt->set_anchorMax(v); });
    Pair(node.pivot, "pivot", node, [&](Tovra::Vector2 v) { rt->set_pivot(v); });
    Pair(node.anchoredPosition, "anchoredPosition", node, [&](Tovra::Vector2 v) { rt->set_anchoredPosition(v); });
    Pair(node.sizeDelta, "sizeDelta", node, [&](Tovra::Vector2 v) { rt->set_sizeDelta(v); });
    if (node.canvasGroup) go->AddComponent<Tovra::CanvasGroup>()->set_alpha(node.canvasGroup->alpha);
    if (node.mask) go->AddComponent<Tovra::UI::RectMask2D>();
    if (node.image) {
      auto* image = go->AddComponent<Tovra::UI::Image>();
      image->set_color(ColorOf(node.image->color, node.name));
      image->set_preserveAspect(node.image->preserveAspect);
    }
    if (node.text) {
      auto* text = go->AddComponent<Tovra::UI::Text>();
      text->set_text(node.text->text);
      text->set_color(ColorOf(node.text->color, node.name));
      text->set_fontSize(node.text->fontSize);
      const std::string& a = node.text->alignment;
      if (a == "left") text->set_alignment(Tovra::UI::TextAlignment::Left);
      else if (a == "center") text->set_alignment(Tovra::UI::TextAlignment::Center);
      else if (a == "right") text->set_alignment(Tovra::UI::TextAlignment::Right);
      else Fail(node.name + ": alignment '" + a + "' is none of left, center, right");
    }
    if (node.slider) go->AddComponent<Tovra::UI::Slider>();
    for (const auto& child : node.children) Make(child, go.get(), depth + 1);
    return go.get();
  }

  // Second pass, once every object exists: references by name, activity.
  void Wire(BuiltScene& scene) {
    for (const auto& [node, go] : nodes_) {
      if (node->slider) {
        auto* slider = go->GetComponent<Tovra::UI::Slider>();
        slider->SetRange(node->slider->min, node->slider->max);
        if (!node->slider->fill.empty())
          slider->set_fillRect(Find<Tovra::RectTransform>(node->slider->fill, node->name));
        slider->set_value(node->slider->value);
      }
      if (node->splash) {
        if (scene.splash) Fail("more than one splash");
        auto* splash = go->AddComponent<SplashController>();
        const auto& d = *node->splash;
        scene.slideGroup = Find<Tovra::CanvasGroup>(d.slideGroup, node->name);
        scene.slideLogo = Find<Tovra::UI::Image>(d.slideLogo, node->name);
        splash->Bind(Find<Tovra::UI::Image>(d.baseImage, node->name), scene.slideGroup,
                     Find<Tovra::UI::Image>(d.slideBg, node->name), scene.slideLogo);
        scene.splash = splash;
      }
      if (node->progress) {
        if (scene.progress) Fail("more than one progress view");
        auto* ui = go->AddComponent<HotUpdateProgressUI>();
        const auto& d = *node->progress;
        scene.fillBar = Find<Tovra::UI::Slider>(d.fillBar, node->name);
        scene.percentText = Find<Tovra::UI::Text>(d.percentText, node->name);
        scene.statusText = Find<Tovra::UI::Text>(d.statusText, node->name);
        scene.versionText = Find<Tovra::UI::Text>(d.versionText, node->name);
        ui->Bind(scene.fillBar, scene.percentText, scene.statusText, scene.versionText);
        scene.progress = ui;
      }
    }
    for (const auto& [node, go] : nodes_)
      if (!node->active) go->SetActive(false);
  }

 private:
  template <class Set>
  void Pair(const std::optional<std::vector<float>>& v, const char* key, const NodeDesc& node, Set set) const {
    if (!v) return;
    if (v->size() != 2) Fail(node.name + "." + key + " wants two numbers");
    set(Tovra::Vector2((*v)[0], (*v)[1]));
  }

  // The widget `T` on the object named `name`; an empty name leaves the field unset.
  template <class T>
  T* Find(const std::string& name, const std::string& from) const {
    if (name.empty()) return nullptr;
    auto it = objects_.find(name);
    if (it == objects_.end()) Fail(from + " refers to '" + name + "', which is not in the scene");
    T* widget = it->second->GetComponent<T>();
    if (!widget) Fail(from + " refers to '" + name + "', which lacks the widget it needs");
    return widget;
  }

  std::string path_;
  std::map<std::string, Tovra::GameObject*> objects_;
  std::vector<std::pair<const NodeDesc*, Tovra::GameObject*>> nodes_;
};

}  // namespace

BuiltScene LoadScene(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) Builder(path).Fail("cannot be read");
  std::stringstream text;
  text << in.rdbuf();
  return BuildScene(text.str(), path);
}

BuiltScene BuildScene(const std::string& json, const std::string& path) {
  Builder builder(path);
  std::shared_ptr<SceneDesc> desc;
  try {
    desc = Tovra::JsonUtility::FromJson<SceneDesc>(json);
  } catch (const Sys::Exception& e) {
    builder.Fail(e.Message());
  }
  if (!desc || !desc->root) builder.Fail("has no root object");
  if (desc->width < 1 || desc->height < 1 || desc->width > 4096 || desc->height > 4096)
    builder.Fail("size " + std::to_string(desc->width) + "x" + std::to_string(desc->height) + " is outside 1..4096");

  BuiltScene scene;
  scene.width = desc->width;
  scene.height = desc->height;
  scene.clearColor = builder.ColorOf(desc->clearColor, "clearColor");
  Tovra::GameObject* canvas = builder.Make(*desc->root, nullptr);
  canvas->AddComponent<Tovra::Canvas>();
  // The canvas covers the screen: its rectangle is the screen's size, origin at the bottom left.
  auto* rt = canvas->GetComponent<Tovra::RectTransform>();
  rt->set_anchorMin({0, 0});
  rt->set_anchorMax({0, 0});
  rt->set_pivot({0, 0});
  rt->set_anchoredPosition({0, 0});
  rt->set_sizeDelta({static_cast<float>(scene.width), static_cast<float>(scene.height)});
  scene.canvas = canvas;
  builder.Wire(scene);
  return scene;
}

}  // namespace screen
