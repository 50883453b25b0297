// The boot scene's screen, described in a JSON file so it can change without a rebuild:
// a canvas of a given size holding a tree of widget objects, and which of them the
// splash player and the progress view drive (by object name).
//
//   {"width":960,"height":540,"root":{"name":"Canvas","children":[
//     {"name":"Backdrop","anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0],
//      "image":{"color":"#0B1A2A"}}, ...]}}
//
// Node keys: name, active, anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta
// (pairs of numbers), image {color, preserveAspect}, text {text, color, fontSize,
// alignment: "left"|"center"|"right"}, slider {min, max, value, fill: object name},
// canvasGroup {alpha}, mask (clips what lies below), splash {baseImage, slideGroup,
// slideBg, slideLogo}, progress {fillBar, percentText, statusText, versionText},
// children. The root and the objects below it nest at most kMaxSceneDepth levels deep (the
// building, drawing and destroying of the tree recurse once per level).
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "HotUpdateProgressUI.h"
#include "SplashController.h"
#include "Tovra/JsonUtility.h"

namespace screen {

inline constexpr int kMaxSceneDepth = 64;

struct ImageDesc {
  std::string color = "#FFFFFF";
  bool preserveAspect = false;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(ImageDesc, color), TOVRA_FIELD(ImageDesc, preserveAspect)};
  }
};

struct TextDesc {
  std::string text;
  std::string color = "#FFFFFF";
  int fontSize = 16;
  std::string alignment = "left";
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(TextDesc, text), TOVRA_FIELD(TextDesc, color), TOVRA_FIELD(TextDesc, fontSize),
                      TOVRA_FIELD(TextDesc, alignment)};
  }
};

struct SliderDesc {
  float min = 0;
  float max = 1;
  float value = 0;
  std::string fill;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(SliderDesc, min), TOVRA_FIELD(SliderDesc, max), TOVRA_FIELD(SliderDesc, value),
                      TOVRA_FIELD(SliderDesc, fill)};
  }
};

struct CanvasGroupDesc {
  float alpha = 1;
  static constexpr auto JsonFields() { return std::tuple{TOVRA_FIELD(CanvasGroupDesc, alpha)}; }
};

struct SplashDesc {
  std::string baseImage, slideGroup, slideBg, slideLogo;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(SplashDesc, baseImage), TOVRA_FIELD(SplashDesc, slideGroup),
                      TOVRA_FIELD(SplashDesc, slideBg), TOVRA_FIELD(SplashDesc, slideLogo)};
  }
};

struct ProgressDesc {
  std::string fillBar, percentText, statusText, versionText;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(ProgressDesc, fillBar), TOVRA_FIELD(ProgressDesc, percentText),
                      TOVRA_FIELD(ProgressDesc, statusText), TOVRA_FIELD(ProgressDesc, versionText)};
  }
};

struct NodeDesc {
  std::string name;
  bool active = true;
  std::optional<std::vector<float>> anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
  std::shared_ptr<ImageDesc> image;
  std::shared_ptr<TextDesc> text;
  std::shared_ptr<SliderDesc> slider;
  std::shared_ptr<CanvasGroupDesc> canvasGroup;
  bool mask = false;
  std::shared_ptr<SplashDesc> splash;
  std::shared_ptr<ProgressDesc> progress;
  std::vector<NodeDesc> children;
  static constexpr auto JsonFields() {
    return std::tuple{
        TOVRA_FIELD(NodeDesc, name),      TOVRA_FIELD(NodeDesc, active),      TOVRA_FIELD(NodeDesc, anchorMin),
        TOVRA_FIELD(NodeDesc, anchorMax), TOVRA_FIELD(NodeDesc, pivot),       TOVRA_FIELD(NodeDesc, anchoredPosition),
        TOVRA_FIELD(NodeDesc, sizeDelta), TOVRA_FIELD(NodeDesc, image),       TOVRA_FIELD(NodeDesc, text),
        TOVRA_FIELD(NodeDesc, slider),    TOVRA_FIELD(NodeDesc, canvasGroup), TOVRA_FIELD(NodeDesc, mask),
        TOVRA_FIELD(NodeDesc, splash),    TOVRA_FIELD(NodeDesc, progress),    TOVRA_FIELD(NodeDesc, children)};
  }
};

struct SceneDesc {
  int width = 960;
  int height = 540;
  std::string clearColor = "#000000";
  std::shared_ptr<NodeDesc> root;
  static constexpr auto JsonFields() {
    return std::tuple{TOVRA_FIELD(SceneDesc, width), TOVRA_FIELD(SceneDesc, height), TOVRA_FIELD(SceneDesc, clearColor),
                      TOVRA_FIELD(SceneDesc, root)};
  }
};

// What the host keeps of the built scene: the screen's size, and the components and
// widgets it reports on.
struct BuiltScene {
  int width = 960;
  int height = 540;
  Tovra::Color clearColor = Tovra::Color::black();
  Tovra::Ref<Tovra::GameObject> canvas;
  Tovra::Ref<SplashController> splash;
  Tovra::Ref<HotUpdateProgressUI> progress;
  // The widgets bound to the progress view and the splash, for the report and the status line.
  Tovra::Ref<Tovra::UI::Slider> fillBar;
  Tovra::Ref<Tovra::UI::Text> percentText, statusText, versionText;
  Tovra::Ref<Tovra::UI::Image> slideLogo;
  Tovra::Ref<Tovra::CanvasGroup> slideGroup;
};

// Reads the description at `path` and builds its objects in the active scene. Raises
// std::runtime_error naming the file and the problem: unreadable or malformed JSON, a
// size outside 1..4096, a missing root, objects nested deeper than kMaxSceneDepth (or a
// document nested beyond the JSON mapper's limit), two objects of one name, a pair that is not two
// numbers, a colour that does not parse, an unknown alignment, or a reference to an
// object that is missing or lacks the widget it needs.
BuiltScene LoadScene(const std::string& path);
// The same for a description already read: `json` is its text, `path` names it in errors.
BuiltScene BuildScene(const std::string& json, const std::string& path);

}  // namespace screen
