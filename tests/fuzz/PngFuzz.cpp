// PNG decoding of the splash pictures.
#include "FuzzSupport.h"
#include "Tovra/ImageConversion.h"
#include "Tovra/Texture2D.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  fuzz::Quiet();
  // Each input gets its own texture, so no decode starts from what an earlier one left behind.
  auto texture = Tovra::Texture2D::Create(2, 2);
  Tovra::ImageConversion::LoadImage(*texture, fuzz::BytesOf(data, size));
  return 0;
}
