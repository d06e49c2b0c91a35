// The three spot lights and the one material of the scene.
#pragma once

// Colours, spot parameters, global ambient and material, once at start; lights 0 and 1 on.
void SetupLights();
// Switches the rotating light (light 2).
void SetRotatingLight(bool on);
