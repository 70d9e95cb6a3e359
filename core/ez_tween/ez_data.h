#pragma once

#include "core/ez_tween/ez_curve.h"

namespace core::ez_tween {

class EZQueue;

// What a step's action is told each time it is called: the queue that runs it, the
// step's progress from 0 to 1 and the seconds since the step began, with eased forms of
// the progress.
struct EZData {
  EZQueue& Queue;
  float Linear = 0.0f;
  float Time = 0.0f;

  float QuadIn() const { return EZCurve::QuadIn(Linear); }
  float QuadOut() const { return EZCurve::QuadOut(Linear); }
  float QuadInOut() const { return EZCurve::QuadInOut(Linear); }
  float QuadOutIn() const { return EZCurve::QuadOutIn(Linear); }
  float QuintIn() const { return EZCurve::QuintIn(Linear); }
  float QuintOut() const { return EZCurve::QuintOut(Linear); }
  float QuintInOut() const { return EZCurve::QuintInOut(Linear); }
  float QuintOutIn() const { return EZCurve::QuintOutIn(Linear); }
  float BackIn() const { return EZCurve::BackIn(Linear); }
  float BackOut() const { return EZCurve::BackOut(Linear); }
  float BackInOut() const { return EZCurve::BackInOut(Linear); }
  float BackOutIn() const { return EZCurve::BackOutIn(Linear); }
  float Bounce() const { return EZCurve::Bounce(Linear); }
};

}  // namespace core::ez_tween
