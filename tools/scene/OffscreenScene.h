// The game's scene in an offscreen Mesa context, drawn into a buffer of the program's own.
#pragma once

#include "tools/scene/GameScene.h"

#include <GL/osmesa.h>

#include <cstdint>
#include <string>
#include <vector>

class TOffscreenScene : public TGameScene {
public:
  TOffscreenScene(int width, int height);
  ~TOffscreenScene();

  bool IsReady() const { return Ready; }
  // The colour buffer as binary PPM, top row first.
  bool WritePpm(const std::string& fileName) const;

private:
  std::vector<std::uint8_t> Buffer; // RGBA colour buffer Mesa draws into
  OSMesaContext Context = nullptr;
  bool Ready = false;
};
