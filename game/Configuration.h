// Values that set the game's feel: camera, easing and level progression.
#pragma once

#include "Point3D.h"

constexpr float CameraBehind = 20;          // world units behind the vehicle
constexpr float CameraAbove = 20;           // world units above the vehicle
constexpr float CameraDivisor = 50;         // the camera covers 1/50 of the way per tick
constexpr float VehicleDivisor = 1.8f;      // vehicle and pushed box, per tick
constexpr float TurnDivisor = 2;            // heading and wheel spin, per tick
constexpr float QuarterTurn = 90;           // degrees per turn key
constexpr float WheelTurn = 360;            // degrees of wheel spin per action
constexpr float CellStep = 10;              // world units per move
constexpr int LastLevel = 1;                // finishing a level numbered this or higher ends the game
constexpr int BeaconDegreesPerTurn = 360;   // the rotating light turns 1 degree per millisecond

inline const TPoint3D EyeStartPoint{-800, 0, 1500}; // where the camera starts after a level load
