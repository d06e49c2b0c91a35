// The twelve texture pictures, one painter per texture slot. Pictures are painted upright (top
// row first); the slot's surface shows them with t growing upward.
#pragma once

#include "tools/texturegen/Canvas.h"

TCanvas PaintWall();      // slot 1: brick wall
TCanvas PaintFloor();     // slot 2: stone floor slabs
TCanvas PaintCrate();     // slot 3: wooden crate
TCanvas PaintTarget();    // slot 4: floor with a painted target marking
TCanvas PaintTyre();      // slot 5: tyre tread (s around the wheel, t around the tube)
TCanvas PaintBody();      // slot 6: vehicle body paint
TCanvas PaintCabinBack(); // slot 7: back of the cabin with its window
TCanvas PaintHoodFront(); // slot 8: front of the hood with a grille
TCanvas PaintHoodSide();  // slot 9: sides of the hood
TCanvas PaintLamp();      // slot 10: lamp glass
TCanvas PaintBumper();    // slot 11: chrome bumper
TCanvas PaintRoofPanel(); // slot 12: sloped roof panels with side windows

// Shared by the vehicle's painters so every panel has the same paint.
TColour BodyPaintAt(float x, float y);
