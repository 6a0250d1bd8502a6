#pragma once
// Small marks the page builders put on their controls.
#include <nlohmann/json.hpp>

namespace gen::marks {

/// The video mark of a control that plays a rewarded video: a small white screen with a play
/// triangle, inside the left end of a control `w` × `h` (centre origin), so the player knows
/// before the tap that a video comes.
inline nlohmann::ordered_json VideoMark(double w, double h) {
  using J = nlohmann::ordered_json;
  const double size = 0.5 * h, x = -w / 2 + 0.12 * h + 0.625 * size;
  J play{{"name", "Play"},
         {"transform", {{"position", J::array({0.06 * size, 0, 0})}}},
         {"components", J::array({J{{"type", "Image"},
                                    {"sprite", "play"},
                                    {"color", J::array({0.55, 0.22, 0.85, 1})},
                                    {"size", J::array({0.55 * size, 0.55 * size})}}})}};
  return J{{"name", "VideoMark"},
           {"transform", {{"position", J::array({x, 0, 0})}}},
           {"components", J::array({J{{"type", "Image"},
                                      {"sprite", "button"},
                                      {"color", J::array({1, 1, 1, 0.95})},
                                      {"size", J::array({1.25 * size, size})}}})},
           {"children", J::array({play})}};
}

/// Places a control's `label` (its first child) in the room right of the video mark on a control
/// `w` × `h`: the label's box runs from just past the mark to a margin inside the right end, so
/// fitted text never reaches the mark or the control's edge.
inline void BesideMark(nlohmann::ordered_json& label, double w, double h) {
  using J = nlohmann::ordered_json;
  const double left = -w / 2 + 0.745 * h + 10, right = w / 2 - 20;
  label["transform"]["position"] = J::array({(left + right) / 2, 0, 0});
  label["components"][0]["size"] = J::array({right - left, h});
}

}  // namespace gen::marks
