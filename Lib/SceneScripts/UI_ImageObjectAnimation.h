// A frame animation over scene objects: one object of apList is active at a time, and
// one pass over all of them takes playTime seconds. It starts over at frame 0 each
// time the component is enabled.
//
//   auto* anim = go->AddComponent<UI_ImageObjectAnimation>();
//   anim->apList = {frame0, frame1, frame2};
//   anim->playTime = 0.3f;
#pragma once

#include <vector>

#include "Tovra/Behaviour.h"
#include "Tovra/Object.h"

class UI_ImageObjectAnimation final : public Tovra::Behaviour {
 public:
  bool loop = true;
  bool reverse = false;
  float playTime = 1.0f;
  std::vector<Tovra::Ref<Tovra::GameObject>> apList;

  void Start() override {}
  // With an empty apList the animation does not play; otherwise frame 0 shows.
  void OnEnable() override;
  void Update() override;

 private:
  // Deactivates every live object of apList, then activates the one at `frame` (when
  // there is one there, alive).
  void calcFrame(int frame);

  bool playNow = false;
  float curRemainTime = 0;
  int curFrame = 0;
};
