/*
 * Plays a list of scene objects as frames: enabling starts the shared clock, and each step it
 * reports switches the active object.
 */
#include "SceneScripts/UI_ImageObjectAnimation.h"

#include "SceneScripts/FrameStep.h"

void UI_ImageObjectAnimation::OnEnable() {
  if (apList.empty()) {
    playNow = false;
    return;
  }
  SceneScripts::StartFrames({playNow, curRemainTime, curFrame}, playTime, static_cast<int>(apList.size()));
  calcFrame(curFrame);
}

void UI_ImageObjectAnimation::Update() {
  if (!playNow) return;
  if (SceneScripts::StepFrames({playNow, curRemainTime, curFrame}, playTime, static_cast<int>(apList.size()), loop,
                               reverse))
    calcFrame(curFrame);
}

void UI_ImageObjectAnimation::calcFrame(int frame) {
  // Hiding comes first, so an object listed twice still ends up active when its frame is shown.
  for (auto& object : apList)
    if (object) object->SetActive(false);
  if (frame < 0 || frame >= static_cast<int>(apList.size())) return;
  if (auto& shown = apList[static_cast<std::size_t>(frame)]) shown->SetActive(true);
}
