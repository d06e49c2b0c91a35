// Drawing the board's cells and the whole board.
#include "render/Tiles.h"

#include "render/Faces.h"
#include "render/Shapes.h"

namespace {
constexpr int FloorSlot = 2, TargetSlot = 4, WallSlot = 1, BoxSlot = 3;
constexpr float HalfCell = 5;    // world units from a cell's centre to its edge
constexpr float BoxHalfSize = 3; // world units: a box is 6 wide

// The unit square of a floor tile, scaled by HalfCell in X and Z.
const TQuadFace FloorSquare = {{0, 1, 0},
                               {{1, 0, -1, 0, -1}, {0, 0, 1, 0, -1}, {0, 1, 1, 0, 1}, {1, 1, -1, 0, 1}}};

void DrawSquare(const TTextureSlots& slots, int slot) {
  BindSlot(slots, slot);
  glPushMatrix();
  glScalef(HalfCell, 1, HalfCell);
  glBegin(GL_QUADS);
  EmitQuad(FloorSquare);
  glEnd();
  glPopMatrix();
}

// A cube of the given half size standing on y = 0, one slot on every face but the bottom. Scale
// before translation: the lift is in cube units, raising the cube from -1..1 to 0..2.
void DrawStandingCube(const TTextureSlots& slots, float halfSize, int slot) {
  glPushMatrix();
  glScalef(halfSize, halfSize, halfSize);
  glTranslatef(0, 1, 0);
  DrawCube(slots, slot, slot, slot, 0, slot, slot);
  glPopMatrix();
}

// The board keeps a box in its destination cell from the moment of the push; while the slide
// runs that cell is drawn as it looks without the box.
char WithoutBox(char code) {
  if (code == CellBoxOnTarget) return CellTarget;
  if (code == CellBox) return CellFloor;
  return code;
}

void DrawCell(char code, const TTextureSlots& slots) {
  switch (code) {
  case CellFloor:
    DrawFloorTile(slots);
    break;
  case CellWall:
    DrawWallTile(slots);
    break;
  case CellBox:
    DrawFloorTile(slots);
    DrawBox(slots);
    break;
  case CellTarget:
    DrawTargetTile(slots);
    break;
  case CellBoxOnTarget:
    DrawBoxOnTarget(slots);
    break;
  default:
    break; // empty, or no level loaded yet
  }
}
} // namespace

void DrawFloorTile(const TTextureSlots& slots) { DrawSquare(slots, FloorSlot); }

void DrawTargetTile(const TTextureSlots& slots) { DrawSquare(slots, TargetSlot); }

void DrawWallTile(const TTextureSlots& slots) {
  DrawFloorTile(slots);
  DrawStandingCube(slots, HalfCell, WallSlot);
}

void DrawBox(const TTextureSlots& slots) { DrawStandingCube(slots, BoxHalfSize, BoxSlot); }

void DrawBoxOnTarget(const TTextureSlots& slots) {
  DrawTargetTile(slots);
  DrawBox(slots);
}

void DrawBoard(const TBoard& board, const TBoxSlide& slide, const TTextureSlots& slots) {
  for (int y = 0; y < BoardSize; ++y) {
    for (int x = 0; x < BoardSize; ++x) {
      const TPoint cell{x, y};
      char code = board[BoardIndex(cell)];
      glPushMatrix();
      if (slide.Active && slide.Cell == cell) {
        glPushMatrix();
        glTranslatef(slide.Pos.X, slide.Pos.Y, slide.Pos.Z);
        DrawBox(slots);
        glPopMatrix();
        code = WithoutBox(code);
      }
      glTranslatef(CellToWorld(x), 0, CellToWorld(y));
      DrawCell(code, slots);
      glPopMatrix();
    }
  }
}
