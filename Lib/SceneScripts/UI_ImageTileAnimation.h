// A frame animation over the tiles of a sprite sheet: it steps the UV rectangle of its
// object's raw image through the first totalCount tiles, left to right along a row and
// rows from the top down; one pass takes playTime seconds. It starts over at frame 0
// each time the component is enabled. Without a raw image it steps and shows nothing.
#pragma once

#include "Tovra/Behaviour.h"

class UI_ImageTileAnimation final : public Tovra::Behaviour {
 public:
  bool loop = true;
  bool reverse = false;
  // Tile rows of the sheet (its vertical count).
  int lineCount = 3;
  // Tiles in one row (its horizontal count).
  int rowCount = 3;
  int totalCount = 9;
  float playTime = 1.0f;

  void Start() override {}
  // Frame 0 shows. A rowCount of 0 raises Sys::ArithmeticException("Attempted to divide by
  // zero.") when a frame is shown.
  void OnEnable() override;
  void Update() override;

 private:
  void calcFrame(int frame);

  bool playNow = false;
  float curRemainTime = 0;
  int curFrame = 0;
};
