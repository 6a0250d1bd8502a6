#pragma once
// The interface's entrance and press animations as content components, for the page
// generators: pop-in, slide-in, throb, wobble, fade and fly-to.
#include <nlohmann/json.hpp>
#include <string>

namespace gen::tweens {

using J = nlohmann::ordered_json;

/// Pops in from zero scale each time the object is shown (ScaleTweenAnim).
inline J Pop(double time = 0.4, double delay = 0, const std::string& ease = "spring") {
  return J{{"type", "ScaleTweenAnim"}, {"AnimTime", time}, {"AnimDelay", delay}, {"tweenType", ease}};
}

/// Slides in from `side` ("Up", "Down", "Left", "Right"), `distance` canvas pixels away
/// (MoveTweenAnim).
inline J Slide(const std::string& side, double time = 0.5, double delay = 0, double distance = 1000) {
  return J{{"type", "MoveTweenAnim"}, {"_moveMode", side},        {"moveTime", time},
           {"moveDelay", delay},      {"defaultValue", distance}, {"tweenType", "spring"}};
}

/// Throbs 1 → `peak` → 1 forever, one swing per `time` (LoopScaleTweenAnim): the page's main
/// call to action.
inline J Throb(double peak = 1.08, double time = 0.5, double delay = 0.5) {
  return J{{"type", "LoopScaleTweenAnim"},
           {"_xx", peak},
           {"_yy", peak},
           {"_time", time},
           {"_delay", delay},
           {"_easetype", "linear"},
           {"_looptype", "pingPong"}};
}

/// Wobbles when pressed, also while the game is paused (ButtonAnimation).
inline J Wobble() { return J{{"type", "ButtonAnimation"}, {"valueX", -0.2}, {"valueY", -0.2}, {"timeValue", 0.5}}; }

/// Fades the object's picture in to `alpha` ("FadeIn") or out from opaque ("fadeOut")
/// (FadeEffectHandler).
inline J Fade(const std::string& mode, double alpha, double time = 0.3, double delay = 0) {
  return J{{"type", "FadeEffectHandler"},
           {"_fademode", mode},
           {"fadeAmount", alpha},
           {"fadeTime", time},
           {"fadeDelay", delay}};
}

/// Flies into `target` (a path of the same file), shrinking and spinning, when shown (StartAnim).
inline J FlyTo(const std::string& target) { return J{{"type", "StartAnim"}, {"TargetObj", target}}; }

}  // namespace gen::tweens
