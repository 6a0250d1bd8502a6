#pragma once
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/input/InputSource.h"

namespace fr {

class BombHandler;
class Box_Destroy_Handler;
class GameManager;
class Obstacles;
class PlayerDestroyObj;
class PlayerDieTrigger;
class PlayerScript;

/// Plays a level as a player would, through the same input the window gives. Each frame it
/// reads the course ahead of the lead runner and picks the line across the course that is best
/// for the crowd: through idle runners that can join and over boost pads, clear of bombs,
/// killing bodies (a turning arm by the whole circle it sweeps, a sliding block by its whole
/// swing), trapped crates and enemy-coloured runners (the lead's own path first, the
/// followers' beside it), off the edges; it steers there with the joystick axis and swipes up
/// before a gap or a strip of spikes. The weak setting steers late toward idle runners only
/// and sees neither hazards nor gaps.
class Autopilot final : public InputSource {
 public:
  explicit Autopilot(bool weak = false) : weak_(weak) {}
  void Poll(InputInjector& input) override;

  /// Something on the course ahead that the chosen line should keep off (`reach` > 0: how far
  /// sideways from `at` it harms) or pass through (`reach` < 0: a pull toward `at`).
  struct Mark {
    Vec3 at;
    float reach = 0;
    float weight = 1;
  };

  /// The x of the best line for a lead at `lead` with `followers` crowd runners, given what is
  /// ahead (`marks`), the line steered for last (`previous`), the course's half width the lead
  /// keeps within (`edge`) and how far sideways it gets per unit run forward (`sideways`, about
  /// 0.6 at the usual speeds). Pure, so it can be checked on its own.
  /// Where a killing body can be while the crowd passes it and how far sideways from there it
  /// harms: a turning one the circle its longest side sweeps, a sliding one its whole swing,
  /// any other its own spot.
  static Mark KillerMark(const PlayerDestroyObj& body);

  static float ChooseLine(Vec3 lead, int followers, const std::vector<Mark>& marks, float previous, float edge,
                          float sideways);
  /// As above, for a crowd that reaches `crowdLeft` (<= 0) to `crowdRight` (>= 0) sideways of
  /// the lead, runners' bodies included: where its runners actually are, which after losses
  /// is often one side only.
  static float ChooseLine(Vec3 lead, int followers, const std::vector<Mark>& marks, float previous, float edge,
                          float sideways, float crowdLeft, float crowdRight);

 private:
  bool weak_;
  int swipeStage_ = 0;  // 0 idle, 1 pressed (release next frame)
  float lastSwipe_ = -10;
  float line_ = 0;
  std::vector<Mark> marks_;

  // What the course holds, found by a scene search when a level starts and again every
  // second (searching the scene every frame would cost more than the rest of the frame).
  void Rescan(GameManager* gm);
  Ref<GameManager> scannedFor_;
  float scannedAt_ = -1e9f;
  std::vector<Ref<PlayerScript>> runners_;
  std::vector<Ref<BombHandler>> bombs_;
  std::vector<Ref<PlayerDestroyObj>> bodies_;
  std::vector<Ref<PlayerDieTrigger>> spikes_;
  std::vector<Ref<Box_Destroy_Handler>> crates_;
  std::vector<Ref<Obstacles>> boosters_;
};

}  // namespace fr
