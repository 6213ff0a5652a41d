#pragma once

namespace engine {
namespace tween {

// Easing curves over t in 0..1. Each maps 0 to 0 and 1 to 1; back and elastic curves
// leave 0..1 on the way.
float easeIn(float t, float rate);     // t^rate
float easeOut(float t, float rate);    // t^(1/rate)
float easeInOut(float t, float rate);  // t^rate on each half, mirrored
float sineEaseIn(float t);
float sineEaseOut(float t);
float sineEaseInOut(float t);
float exponentialEaseIn(float t);
float exponentialEaseOut(float t);
float exponentialEaseInOut(float t);
float backEaseIn(float t);
float backEaseOut(float t);
float backEaseInOut(float t);
float elasticEaseIn(float t, float period);
float elasticEaseOut(float t, float period);
float elasticEaseInOut(float t, float period);
float bounceEaseIn(float t);
float bounceEaseOut(float t);
float bounceEaseInOut(float t);

} // namespace tween
} // namespace engine
