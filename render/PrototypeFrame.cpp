// The prototype's frame: the same camera as the game, then the vehicle's cell, the vehicle and
// the board as flat-coloured blocks. No lights, no textures, no sliding box.
#include "render/Camera.h"
#include "render/FlatCube.h"
#include "render/Frame.h"

namespace {
void DrawFlatBoard(const TBoard& board) {
  for (int y = 0; y < BoardSize; ++y)
    for (int x = 0; x < BoardSize; ++x) {
      glPushMatrix();
      glTranslatef(CellToWorld(x), 0, CellToWorld(y));
      DrawFlatCell(board[BoardIndex({x, y})]);
      glPopMatrix();
    }
}
} // namespace

void DrawFrame(const TGameState& game, const TTextureSlots&, const TViewSliders& sliders, int panelWidth,
               int panelHeight) {
  if (!BeginFrame(game, sliders, panelWidth, panelHeight)) return;

  // The slab marks the vehicle's cell, which changes as soon as a step starts.
  glPushMatrix();
  glTranslatef(CellToWorld(game.PlayerCell.X), 0, CellToWorld(game.PlayerCell.Y));
  DrawFlatFloorSlab();
  glPopMatrix();

  glPushMatrix();
  glTranslatef(game.PlayerPos.X, game.PlayerPos.Y, game.PlayerPos.Z);
  glRotatef(game.Heading, 0, 1, 0);
  DrawFlatVehicle();
  glPopMatrix();

  DrawFlatBoard(game.Board);
}
