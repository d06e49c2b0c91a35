// What no level and no key sequence may break, checked against the state after a level load:
// boxes and targets are conserved, the board holds only cell codes, the vehicle stays on the
// board, moves by whole cells and never stands on a wall or a box it did not start on, and
// every float stays finite. Used by the soak test and the rules fuzzer.
#pragma once

#include "game/GameState.h"

#include <cmath>
#include <string>

class TRulesInvariants {
public:
  explicit TRulesInvariants(const TGameState& game) : Game(game) { Restart(); }

  // Takes the state after a load as the new reference.
  void Restart() {
    Loaded = CountCells(Game.Board);
    Seen = Game.Board;
    Offset = Game.PlayerTarget - CellCentre(Game.PlayerCell);
    StartCell = Game.PlayerCell;
    StartsOnFreeCell = IsOnBoard(StartCell) && IsFree(Game.Board[BoardIndex(StartCell)]);
  }

  // Cells that no level has written yet (byte 0) since the reference state.
  int UnreadCells() const { return Loaded.Unread; }

  // The first broken rule, or an empty text.
  std::string Violation() {
    // Most ticks change no cell; only a changed board needs counting.
    if (Game.Board != Seen) {
      const TCounts now = CountCells(Game.Board);
      if (now.Invalid) return "the board holds a byte that is no cell code";
      if (now.Boxes != Loaded.Boxes) return "boxes not conserved";
      if (now.Targets != Loaded.Targets) return "targets not conserved";
      if (now.Unread != Loaded.Unread) return "a cell no level wrote has changed";
      Seen = Game.Board;
    }
    if (!IsOnBoard(Game.PlayerCell)) return "the vehicle left the board";
    // Once on a free cell, the vehicle only ever moves onto free cells, and no box is pushed
    // onto its own cell.
    if ((StartsOnFreeCell || !(Game.PlayerCell == StartCell)) &&
        !IsFree(Game.Board[BoardIndex(Game.PlayerCell)]))
      return "the vehicle stands on a cell that is neither floor nor target";
    if (!SamePlace(Game.PlayerTarget - CellCentre(Game.PlayerCell), Offset))
      return "the vehicle's target and its cell have parted";
    for (const TPoint3D& p : {Game.EyePos, Game.EyeTarget, Game.PlayerPos, Game.PlayerTarget,
                              Game.BoxSlide.Pos, Game.BoxSlide.Target})
      if (!IsFinite(p)) return "a position is not finite";
    for (float value : {Game.Heading, Game.HeadingTarget, Game.WheelAngleLeft, Game.WheelAngleRight,
                        Game.WheelTargetLeft, Game.WheelTargetRight, Game.ViewAngle, Game.BeaconAngle})
      if (!std::isfinite(value)) return "an angle is not finite";
    if (!(Game.BeaconAngle >= 0 && Game.BeaconAngle < 360)) return "the beacon angle is outside 0..360";
    if (std::fmod(Game.HeadingTarget, 90.0f) != 0) return "the heading target is no multiple of 90";
    return {};
  }

  static bool IsFree(char code) { return code == CellFloor || code == CellTarget; }

private:
  struct TCounts {
    int Boxes = 0;        // "#" and "$"
    int Targets = 0;      // "@" and "$"
    int Unread = 0;       // byte 0
    bool Invalid = false; // any other byte that is no cell code
  };

  static TCounts CountCells(const TBoard& board) {
    TCounts counts;
    for (char code : board) {
      counts.Boxes += code == CellBox || code == CellBoxOnTarget;
      counts.Targets += code == CellTarget || code == CellBoxOnTarget;
      counts.Unread += code == 0;
      counts.Invalid |= !(code == 0 || code == CellFloor || code == CellTarget || code == CellBox ||
                          code == CellBoxOnTarget || code == CellWall || code == CellEmpty);
    }
    return counts;
  }

  static TPoint3D CellCentre(TPoint cell) { return TPoint3D(CellToWorld(cell.X), 0, CellToWorld(cell.Y)); }
  static bool IsFinite(const TPoint3D& p) {
    return std::isfinite(p.X) && std::isfinite(p.Y) && std::isfinite(p.Z);
  }
  static bool SamePlace(const TPoint3D& a, const TPoint3D& b) {
    return a.X == b.X && a.Y == b.Y && a.Z == b.Z;
  }

  const TGameState& Game;
  TCounts Loaded;
  TBoard Seen{};      // the board as last counted
  TPoint3D Offset;    // PlayerTarget less the centre of PlayerCell
  TPoint StartCell{}; // PlayerCell at the reference state
  bool StartsOnFreeCell = false;
};
