// What the icon shows: the vehicle, set up and drawn in its own model frame (Y up, facing +Z).
// The game and the prototype each link their own drawing of it.
#pragma once

// Render state, lights and textures for the subject; needs a current context.
void SetupIconSubject();
// Draws the vehicle at the origin under the model-view matrix in force.
void DrawIconSubject();
// Frees what the setup made.
void ReleaseIconSubject();
