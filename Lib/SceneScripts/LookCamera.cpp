/*
 * Re-aims the object's own transform at its target on each update.
 */
#include "SceneScripts/LookCamera.h"

void LookCamera::Update() {
  if (!target) return;
  if (auto* own = gameObject()->GetComponent<Tovra::Transform>()) own->LookAt(*target, Tovra::Vector3::up());
}
