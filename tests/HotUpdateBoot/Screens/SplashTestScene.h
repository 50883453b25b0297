// A splash scene for tests: a canvas with the backdrop, the slide group, its background
// and picture, a host component that runs the routine (as the boot does), files served
// from memory, and the log captured.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HotUpdateSA.h"
#include "SplashController.h"
#include "Tovra/Canvas.h"
#include "Tovra/CanvasGroup.h"
#include "Tovra/Debug.h"
#include "Tovra/ImageConversion.h"
#include "Tovra/PlayerLoop.h"
#include "Tovra/Scene.h"
#include "Tovra/Time.h"

namespace splash_test {

class Host : public Tovra::Behaviour {};

// A PNG of `w` x `h` pixels of one colour.
inline Bytes Png(int w, int h, Tovra::Color32 c = {200, 40, 40, 255}) {
  auto tex = Tovra::Texture2D::Create(w, h);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) tex->SetPixel32(x, y, c);
  return Tovra::ImageConversion::EncodeToPNG(*tex);
}

inline Bytes Text(const std::string& s) { return Bytes(s.begin(), s.end()); }

class SplashScene : public ::testing::Test {
 protected:
  static constexpr float kDelta = 1.0f / 60;

  void SetUp() override {
    Tovra::Time::Reset();
    previousSink_ = Tovra::Debug::SetSink([this](Tovra::LogType type, const std::string& line) {
      logs.push_back((type == Tovra::LogType::Log ? "I " : type == Tovra::LogType::Warning ? "W " : "E ") + line);
    });
    auto canvas = Tovra::GameObject::Create("Splash");
    canvas->AddComponent<Tovra::Canvas>();
    Stretch(canvas.get())->set_sizeDelta({300, 400});
    splashObject = canvas.get();
    splash = canvas->AddComponent<SplashController>();
    base = Widget("Base", splashObject)->AddComponent<Tovra::UI::Image>();
    auto* groupObject = Widget("Group", splashObject);
    group = groupObject->AddComponent<Tovra::CanvasGroup>();
    bg = Widget("Bg", groupObject)->AddComponent<Tovra::UI::Image>();
    frame = Widget("Frame", groupObject)->GetComponent<Tovra::RectTransform>();
    logo = Widget("Logo", frame->gameObject())->AddComponent<Tovra::UI::Image>();
    splash->Bind(base, group, bg, logo);
    host = Tovra::GameObject::Create("Boot")->AddComponent<Host>();
  }

  void TearDown() override {
    Tovra::Scene::Active().Clear();
    Tovra::Debug::SetSink(previousSink_);
    Tovra::Time::Reset();
  }

  static Tovra::RectTransform* Stretch(Tovra::GameObject* go) {
    auto* rt = go->AddComponent<Tovra::RectTransform>();
    rt->set_anchorMin({0, 0});
    rt->set_anchorMax({1, 1});
    rt->set_sizeDelta({0, 0});
    return rt;
  }
  static Tovra::GameObject* Widget(const char* name, Tovra::GameObject* parent) {
    auto go = Tovra::GameObject::Create(name);
    go->SetParent(parent);
    Stretch(go.get());
    return go.get();
  }

  // The reader handed to Play: one frame per read, then the file or none.
  ReadSAFn Reader() {
    return [this](std::string rel, BytesCallback cb) { return Serve(this, std::move(rel), std::move(cb)); };
  }
  static Tovra::Routine Serve(SplashScene* self, std::string rel, BytesCallback cb) {
    self->reads.push_back(rel);
    co_yield nullptr;
    auto it = self->files.find(rel);
    cb(it == self->files.end() ? std::nullopt : std::optional<Bytes>(it->second));
  }

  void Manifest(const std::string& json) { files["HotUpdate/splash/splash.json"] = Text(json); }

  // What the screen shows after a frame.
  struct Frame {
    float groupAlpha;
    Tovra::Color baseColor;
    bool baseEnabled;
    int pictureWidth;  // 0 while the picture shows no sprite
    Tovra::Color bgColor;
    bool done;
  };

  void Start() { host->StartCoroutine(splash->Play(Reader())); }

  // Starts Play and runs frames until Done (at most `limit`), recording each frame.
  void PlayToEnd(int limit = 2000) {
    Start();
    Tovra::PlayerLoop loop(Tovra::PlayerLoop::Unpaced(kDelta));
    auto keep = splash->shared_from_this();
    for (int i = 0; i < limit && !splash->Done(); ++i) {
      loop.RunFrame();
      Record();
    }
  }
  void Record() {
    Tovra::Sprite* sprite = logo ? logo->sprite() : nullptr;
    frames.push_back({group->alpha(), base->color(), base->enabled(), sprite ? sprite->texture()->width() : 0,
                      bg->color(), splash->Done()});
  }
  // Frames in which the group was fully visible.
  int FramesAtFullAlpha() const {
    int n = 0;
    for (const auto& f : frames) n += f.groupAlpha == 1.0f;
    return n;
  }

  std::map<std::string, Bytes> files;
  std::vector<std::string> reads;
  std::vector<std::string> logs;
  std::vector<Frame> frames;
  Tovra::GameObject* splashObject = nullptr;
  SplashController* splash = nullptr;
  Tovra::UI::Image* base = nullptr;
  Tovra::CanvasGroup* group = nullptr;
  Tovra::UI::Image* bg = nullptr;
  Tovra::RectTransform* frame = nullptr;
  Tovra::UI::Image* logo = nullptr;
  Host* host = nullptr;

 private:
  Tovra::Debug::Sink previousSink_;
};

}  // namespace splash_test
