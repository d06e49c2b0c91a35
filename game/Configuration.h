// Values that set the game's feel: camera, easing and level progression. The same sources
// build the final game and the prototype; every value and feature where the two differ is
// picked here, from the one build definition CRANDEL3D_PROTOTYPE.
#pragma once

#include "game/Point3D.h"

#ifdef CRANDEL3D_PROTOTYPE
constexpr bool IsPrototype = true;
#else
constexpr bool IsPrototype = false;
#endif

// What the prototype leaves out.
constexpr bool HasWheels = !IsPrototype;            // wheel spin targets and easing
constexpr bool HasBoxSlide = !IsPrototype;          // a pushed box slides to its cell
constexpr bool HasCompletionTest = !IsPrototype;    // a finished level is congratulated
constexpr bool HasFieldOfViewSlider = !IsPrototype; // else every level load sets the view angle
constexpr bool HasRotatingLight = !IsPrototype;     // the beacon angle follows the clock

constexpr float CameraBehind = IsPrototype ? 25 : 20; // world units behind the vehicle
constexpr float CameraAbove = IsPrototype ? 40 : 20;  // world units above the vehicle
constexpr float ViewAngleAtLoad = 80;                 // degrees, prototype only
constexpr float CameraDivisor = 50;                   // the camera covers 1/50 of the way per tick
constexpr float VehicleDivisor = 1.8f;                // vehicle and pushed box, per tick
constexpr float TurnDivisor = 2;                      // heading and wheel spin, per tick
constexpr float QuarterTurn = 90;                     // degrees per turn key
constexpr float WheelTurn = 360;                      // degrees of wheel spin per action
constexpr float CellStep = 10;                        // world units per move
constexpr int LastLevel = 1;              // finishing a level numbered this or higher ends the game
constexpr int BeaconDegreesPerTurn = 360; // the rotating light turns 1 degree per millisecond

// Where the camera starts after a level load, world units.
inline const TPoint3D EyeStartPoint = IsPrototype ? TPoint3D(-800, -50, 1500) : TPoint3D(-800, 0, 1500);
