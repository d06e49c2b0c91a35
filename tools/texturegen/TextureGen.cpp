// Writes the game's twelve textures, Tekstura1.bmp .. Tekstura12.bmp, into the folder named on
// the command line (build/bin/Tekstury at build time).
#include "tools/texturegen/Pictures.h"
#include "tools/texturegen/WriteBitmap24.h"

#include <cstdio>
#include <filesystem>
#include <string>

// Paints and writes the pictures one after another, stopping with status 1 at the first that
// cannot be written; files written before it stay.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s OUTPUT_FOLDER\n", argv[0]);
    return 2;
  }
  const std::filesystem::path folder = argv[1];
  std::error_code error;
  // This overload reports through error instead of throwing; a folder that could not be made shows
  // up as a failed write below.
  std::filesystem::create_directories(folder, error);
  using TPainter = TCanvas (*)();
  // The order fixes the file names: painters[0] becomes Tekstura1.bmp.
  const TPainter painters[12] = {PaintWall,     PaintFloor, PaintCrate,     PaintTarget,
                                 PaintTyre,     PaintBody,  PaintCabinBack, PaintHoodFront,
                                 PaintHoodSide, PaintLamp,  PaintBumper,    PaintRoofPanel};
  for (int slot = 1; slot <= 12; ++slot) {
    const std::string name = (folder / ("Tekstura" + std::to_string(slot) + ".bmp")).string();
    if (!WriteBitmap24(painters[slot - 1](), name)) {
      std::fprintf(stderr, "cannot write %s\n", name.c_str());
      return 1;
    }
  }
  return 0;
}
