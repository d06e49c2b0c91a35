// The per-tick update: keys, status text, the chase camera and one easing step of every
// animated value. All motion counts in ticks; only the rotating light follows the clock.
#include "game/Approach.h"
#include "game/Configuration.h"
#include "game/GameState.h"

#include <cstdio>

namespace {
std::string StatusText(bool keysActive, float headingTarget) {
  char text[64];
  std::snprintf(text, sizeof text, "KlawAktyw: %i, KatGracz: %i", keysActive ? 1 : 0,
                static_cast<int>(headingTarget));
  return text;
}
} // namespace

void TGameState::UpdateTick() {
  if constexpr (HasFieldOfViewSlider) ViewAngle = static_cast<float>(Host.FieldOfViewPosition());
  HandleKeys();
  Host.SetTitle(StatusText(KeysActive, HeadingTarget));
  UpdateCamera();
  Approach(EyePos, EyeTarget, CameraDivisor);
  const bool vehicleFar = Approach(PlayerPos, PlayerTarget, VehicleDivisor);
  const bool headingFar = ApproachValue(Heading, HeadingTarget, TurnDivisor);
  if constexpr (HasWheels) {
    ApproachValue(WheelAngleLeft, WheelTargetLeft, TurnDivisor);
    ApproachValue(WheelAngleRight, WheelTargetRight, TurnDivisor);
  }
  // Reduced in integers first, so the angle stays exact at any uptime.
  if constexpr (HasRotatingLight)
    BeaconAngle = static_cast<float>(Host.MillisecondsSinceStart() % BeaconDegreesPerTurn);
  if constexpr (HasBoxSlide)
    if (BoxSlide.Active && !Approach(BoxSlide.Pos, BoxSlide.Target, VehicleDivisor)) BoxSlide.Active = false;
  KeysActive = !vehicleFar && !headingFar;
}

// The camera's goal: behind the vehicle, on the side opposite its heading, and above it.
void TGameState::UpdateCamera() {
  const float behind = static_cast<float>(double(Heading) + 180);
  const TPoint3D offset(static_cast<float>(CameraBehind * SinDeg(behind)), CameraAbove,
                        static_cast<float>(CameraBehind * CosDeg(behind)));
  EyeTarget = PlayerPos + offset;
}
