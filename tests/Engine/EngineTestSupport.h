// A pristine scene and clock for each engine test, a captured engine log, and probes
// that show what a routine did and when its locals went.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Tovra/Debug.h"
#include "Tovra/PlayerLoop.h"
#include "Tovra/Scene.h"
#include "Tovra/Task.h"
#include "Tovra/Time.h"

class EngineTest : public ::testing::Test {
 protected:
  // Every frame lasts `delta` seconds.
  explicit EngineTest(float delta = 0.25f) : loop_(Tovra::PlayerLoop::Unpaced(delta)) {
    Tovra::Time::Reset();
    previous_ = Tovra::Debug::SetSink([this](Tovra::LogType type, const std::string& line) {
      log_.push_back((type == Tovra::LogType::Log ? "I " : type == Tovra::LogType::Warning ? "W " : "E ") + line);
    });
  }
  ~EngineTest() override {
    Tovra::Scene::Active().Clear();
    Tovra::Debug::SetSink(previous_);
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) loop_.RunFrame();
  }
  // Runs frames until the task has completed (bounded).
  template <class T>
  void RunUntilDone(const Tovra::Task<T>& task, int maxFrames = 5000) {
    for (int i = 0; i < maxFrames && !task.IsCompleted(); ++i) loop_.RunFrame();
    ASSERT_TRUE(task.IsCompleted());
  }

  Tovra::PlayerLoop loop_;
  std::vector<std::string> log_;
  Tovra::Debug::Sink previous_;
};

// "name@frame" entries.
struct Trace {
  std::vector<std::string> steps;
  void operator()(const std::string& s) { steps.push_back(s + "@" + std::to_string(Tovra::Time::frameCount())); }
};

// Counts live instances, to see when a routine's locals are released.
struct Probe {
  explicit Probe(int& live) : live(live) { ++live; }
  ~Probe() { --live; }
  int& live;
};
