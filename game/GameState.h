// The whole state of a running game and the rules that change it. The main window derives
// from TGameState; everything the rules need from the platform comes through TGameHost.
#pragma once

#include "game/Board.h"
#include "game/GameHost.h"
#include "game/Level.h"
#include "game/LevelSequence.h"
#include "game/Point3D.h"

#include <string>

// The box that is moving after a push.
struct TBoxSlide {
  TPoint Cell{};       // the cell the box moves into
  TPoint3D Pos;        // where the box is drawn now, world units
  TPoint3D Target;     // the centre of Cell, world units
  bool Active = false; // true while the slide runs
};

class TGameState {
public:
  explicit TGameState(TGameHost& host);
  virtual ~TGameState() = default;

  // Reads level file "plansza<level>.txt" beside the executable. A missing file changes only
  // the camera; a broken one throws TLevelError with the cells read so far on the board.
  void LoadLevel(int level);
  // Puts a level already read on the board and the vehicle on its last start cell, as loading
  // its file does; a level without a start cell leaves the vehicle where it is.
  void PlaceLevel(const TLevel& level);
  // One update of the game: the first half of every tick.
  void UpdateTick();
  // Polls the arrow keys and starts a turn, a move or a push.
  void HandleKeys();
  // Where the level after a finished one comes from; the game's own numbering until then. The
  // sequence must outlive the game.
  void SetLevelSequence(TLevelSequence& sequence) { Sequence = &sequence; }
  TLevelSequence& LevelSequence() const { return *Sequence; }

  TBoard Board{};             // cell codes, all 0 until a level is loaded
  TPoint3D EyePos;            // camera position
  TPoint3D EyeTarget;         // where the camera is heading
  TPoint3D PlayerPos;         // the vehicle's drawn position and the camera's look-at point
  TPoint3D PlayerTarget;      // centre of the cell the vehicle drives to
  float Heading = 0;          // drawn heading, degrees about +Y; 0 faces +Z
  float HeadingTarget = 0;    // whole multiple of 90, never wrapped
  TPoint PlayerCell{};        // the vehicle's board cell
  TBoxSlide BoxSlide;         // the box being pushed
  float WheelAngleLeft = 0;   // spin of the wheels on the +X side, degrees
  float WheelAngleRight = 0;  // spin of the wheels on the -X side, degrees
  float WheelTargetLeft = 0;  // whole multiple of 360
  float WheelTargetRight = 0; // whole multiple of 360
  bool KeysActive = false;    // the vehicle has settled and the next key may act
  float ViewAngle = 0;        // vertical field of view, degrees
  float BeaconAngle = 0;      // rotating light, degrees in 0..359
  int Level = 1;              // number of the level in play

protected:
  TGameHost& Host;

private:
  void PlaceVehicle(TPoint cell);
  void Turn(float degrees);
  bool TryStep(TPoint step);
  void StartBoxSlide(TPoint from, TPoint to);
  void CheckLevelDone();
  void UpdateCamera();

  bool CompletionMessageOpen = false; // no key acts while a completion message is shown
  TLevelSequence* Sequence;           // never null
};

// The level file's full name for a level number, in the given folder.
std::string LevelFileName(const std::string& folder, int level);
// Whether a level file of that name exists; a missing one is no error, the load only moves the camera.
bool LevelFileExists(const std::string& name);
