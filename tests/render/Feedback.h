// Capturing what a drawing routine emits with OpenGL's feedback mode, turned back into the
// coordinates of the frame in force when the capture starts.
#pragma once

#include "game/Point3D.h"

#include <gtest/gtest.h>

#include <array>
#include <functional>
#include <vector>

struct TFeedbackVertex {
  TPoint3D P;      // position, in the frame current at capture start
  float S, T;      // texture coordinate
  float Colour[3]; // red, green, blue 0..1: the vertex's colour after lighting, before texturing
};

struct TFeedbackTriangle {
  TFeedbackVertex V[3];
  // Normal of the triangle as wound, right-handed: it points toward the viewer for whom the
  // triangle runs counter-clockwise, so a clockwise front face has it pointing inward.
  TPoint3D WindingNormal() const;
  TPoint3D Centroid() const;
};

// Mesa hands quads, strips and fans back as triangles, keeping each one's winding; quads come as
// two triangles each, in emission order.
std::vector<TFeedbackTriangle> CaptureTriangles(const std::function<void()>& draw);

// Each vertex's normal as lighting saw it, in the frame current at capture start: the draw is
// captured six times, lit by one white directional light along +X, -X, +Y, -Y, +Z and -Z in
// turn, and the lit colours of each pair give one component (max(0, n.L) - max(0, -n.L)).
// Returned per triangle vertex, in emission order. Lighting state is restored afterwards.
std::vector<std::array<TPoint3D, 3>> CaptureLitNormals(const std::function<void()>& draw);

// Every vertex's lit normal leans to the front (clockwise) side of its triangle by at least the
// angle whose cosine is `minCosine` to the triangle's plane normal; degenerate triangles are
// skipped. Needs culling off, so that every triangle is captured.
::testing::AssertionResult NormalsPointOutOfTheFront(const std::function<void()>& draw, double minCosine);

double Dot(const TPoint3D& a, const TPoint3D& b);
// The unit direction of the face of a cube centred on the origin that a triangle belongs to.
TPoint3D CubeFaceOf(const TFeedbackTriangle& triangle);
// Whether `p` lies within `tolerance` of `q` on every axis.
bool Near(const TPoint3D& p, const TPoint3D& q, float tolerance = 1e-3f);
