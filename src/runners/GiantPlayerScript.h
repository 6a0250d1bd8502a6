#pragma once
#include <vector>

#include "runners/Runner.h"

namespace fr {

/// The giant at the end of an attack level: registers as the level's end giant, faces one
/// crowd runner at a time (its victim), cycles through idle and attack animations, plays its
/// combo once when the lead comes near, and dies or wins when the health bar decides. It runs
/// by the crowd runner's rules (sensing, climbing, jumps, steering), with steering that ignores
/// the side limits and also takes the keyboard axis; content decides whether its body moves at
/// all (`canMove`, speeds). `IsGiantPlayer` scales its model to 1.4 instead of 0.4;
/// `IsEnemyPlayer` stands it in the "GiantIdle1" pose.
class GiantPlayerScript : public Runner {
 public:
  bool IsEndPlayer = false;  ///< wears the end giant's model

  int AnimationIndex = 0;                     ///< current step of the idle/attack cycle
  std::vector<Ref<GameObject>> AttackPoints;  ///< crowd list entry i walks to point i
  Ref<PlayerScript> TargetPlayerToKill;       ///< the victim: faced, and struck next
  float Distance = 0;                         ///< last distance measured by CheckDistance
  bool IsComboPlaying = false;                ///< the close-range combo has been played

  /// The giant's speeds are its own content values (0 forward unless content says), jump 6.
  GiantPlayerScript();

  void Awake() override;
  void Start() override;
  void Update() override;
  void FixedUpdate() override;

  /// Chooses the victim: the last crowd entry that is present and alive, else entry 0.
  void FindTargetPlayerToLook();
  /// Plays animation number `Index`: 1, 2 the idles, 3..5 the attacks, 6 the combo, 7 the
  /// death (and the blast 3 s later), 8 the win. Other numbers set nothing.
  void SetAnimation(int Index);
  /// Advances the idle/attack cycle 1..5; nothing once the giant is beaten.
  void ChangeAnimation();
  /// Stores in `Distance` and returns the distance between the two objects' world positions.
  float CheckDistance(const GameObject& posi, const GameObject& posi2);
  void GiantIdelFinish() {}
  /// A full-size blast where the giant stands; the giant's object goes.
  void EnablePlayerDestroyEffect();

 protected:
  const RunnerRules& Rules() const override;
};

}  // namespace fr
