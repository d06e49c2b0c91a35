// Capturing what a drawing routine emits with OpenGL's feedback mode, turned back into the
// coordinates of the frame in force when the capture starts.
#pragma once

#include "Point3D.h"

#include <functional>
#include <vector>

struct TFeedbackVertex {
  TPoint3D P; // position, in the frame current at capture start
  float S, T; // texture coordinate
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

double Dot(const TPoint3D& a, const TPoint3D& b);
// The unit direction of the face of a cube centred on the origin that a triangle belongs to.
TPoint3D CubeFaceOf(const TFeedbackTriangle& triangle);
// Whether `p` lies within `tolerance` of `q` on every axis.
bool Near(const TPoint3D& p, const TPoint3D& q, float tolerance = 1e-3f);
