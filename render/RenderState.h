// The render state fixed at start-up and the viewport that follows the drawing panel.
#pragma once

// Depth test, nicest perspective correction, back-face culling with clockwise front faces,
// 2D texturing, normal renormalisation and smooth shading.
void SetFixedRenderState();
// The viewport covers the whole drawing panel.
void SetViewport(int width, int height);
