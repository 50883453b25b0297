/*
 * Plays a sprite sheet by moving a UV window: the shared clock picks the frame index, and
 * calcFrame turns it into a rectangle on the raw image.
 */
#include "SceneScripts/UI_ImageTileAnimation.h"

#include "SceneScripts/FrameStep.h"
#include "Sys/Exception.h"
#include "Tovra/UI/RawImage.h"

void UI_ImageTileAnimation::OnEnable() {
  SceneScripts::StartFrames({playNow, curRemainTime, curFrame}, playTime, totalCount);
  calcFrame(curFrame);
}

void UI_ImageTileAnimation::Update() {
  if (!playNow) return;
  if (SceneScripts::StepFrames({playNow, curRemainTime, curFrame}, playTime, totalCount, loop, reverse))
    calcFrame(curFrame);
}

void UI_ImageTileAnimation::calcFrame(int frame) {
  // Looked up for each shown frame, so an image added later is picked up at the next step.
  auto* raw = gameObject() ? gameObject()->GetComponent<Tovra::UI::RawImage>() : nullptr;
  if (!raw || frame > totalCount) return;
  // The tile's column and row come from an integer remainder and quotient.
  if (rowCount == 0) throw Sys::ArithmeticException("Attempted to divide by zero.");
  const float width = 1.0f / static_cast<float>(rowCount);
  const float height = 1.0f / static_cast<float>(lineCount);
  const float x = width * static_cast<float>(frame % rowCount);
  const int row = frame / rowCount;
  // V grows upward, so row 0 sits at the top: in a 3 by 3 sheet, frame 4 is column 1, row 1, with
  // x and y both 1/3.
  const float y = 1.0f - height - height * static_cast<float>(row);
  raw->set_uvRect({x, y, width, height});
}
