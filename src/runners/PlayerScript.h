#pragma once
#include "runners/Runner.h"

namespace fr {

/// The runner of the player's side: the lead runner, the crowd behind it and the idle runners
/// waiting on the course. Runs along world +z by itself, strafes with the joystick, senses walls
/// and ground with five short rays per physics step, and performs the parkour moves (ledge
/// step-up, climb, jump, obstacle jump, slide, vault). Followers hold a formation slot behind the
/// lead; at the end of an attack level they walk to the giant's attack points.
class PlayerScript : public Runner {
 public:
  bool MoveToGiantPlayerTargetPos = false;
  int PlayerAttackPointIndex = 0;
  float PlayerAnimSpeedTemp = 1.2f;
  bool PlayerSlided = false;  ///< a slide is on: should it end in the air, the runner jumps

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  void CheckAllPlayersReadyToAttack();

 protected:
  const RunnerRules& Rules() const override;
  // A slide that ends in the air makes the runner jump (the frame step); a jump ends the slide.
  void OnJumpStart() override { PlayerSlided = false; }
  void OnSlideStart() override { PlayerSlided = true; }
};

}  // namespace fr
