#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace fr {

class Animator;
class PlayerScript;

/// The giant at the end of an attack level: registers as the level's end giant, faces one
/// crowd runner at a time (its victim), cycles through idle and attack animations, plays its
/// combo once when the lead comes near, and dies or wins when the health bar decides.
class GiantPlayerScript : public Component {
 public:
  bool canMove = true;
  bool PlayerDied = false;
  bool IsGiantPlayer = false;  ///< model at scale 1.4 instead of 0.4
  bool IsEndPlayer = false;    ///< wears the end giant's model
  bool IsEnemyPlayer = false;  ///< stands in the "GiantIdle1" pose
  Ref<Animator> playerAnimator;
  Ref<GameObject> playerBody;
  int AnimationIndex = 0;
  std::vector<Ref<GameObject>> AttackPoints;  ///< crowd list entry i walks to point i
  Ref<PlayerScript> TargetPlayerToKill;
  float Distance = 0;
  bool IsComboPlaying = false;

  void Start() override;
  void FixedUpdate() override;

  /// Chooses the victim: the last crowd entry that is present and alive, else entry 0.
  void FindTargetPlayerToLook();
  /// Plays animation number `Index` (1..8; 7 = die, 8 = win).
  void SetAnimation(int Index);
  /// Advances the idle/attack cycle 1..5.
  void ChangeAnimation();
  float CheckDistance(const GameObject& posi, const GameObject& posi2);
  void GiantIdelFinish() {}
  /// A full-size blast where the giant stands; the giant's object goes.
  void EnablePlayerDestroyEffect();
};

}  // namespace fr
