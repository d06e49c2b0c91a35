// The three spot lights and the one material of the scene. Light 0 is fixed high over the board,
// light 1 is the vehicle's headlight and light 2 the rotating light above it (off at start).
#pragma once

// Colours, spot parameters, global ambient and material, once at start; lights 0 and 1 on.
void SetupLights();
// Switches the rotating light (light 2).
void SetRotatingLight(bool on);

// Positions and spot directions, given every frame under the model-view matrix in force: OpenGL
// keeps them transformed by it. Light 0 with the identity (world coordinates); lights 1 and 2 in
// the vehicle's model frame. The rotating light's beam turns by beaconAngle degrees about +Y,
// its position does not; the matrix is left as found.
void PlaceFixedLight();
void PlaceHeadlight();
void PlaceRotatingLight(float beaconAngle);
