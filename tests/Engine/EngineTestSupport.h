// A pristine scene and clock for each engine test, and a captured engine log.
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
  EngineTest() : loop_(Tovra::PlayerLoop::Unpaced(0.25f)) {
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
