#pragma once
#include "platform/core/Routine.h"

namespace fr {

/// The sensing, running and parkour moves that the crowd runner (PlayerScript), the rival
/// (Enemy) and the giant (GiantPlayerScript) share. Each function works on the runner's own
/// fields, which the three controllers name alike (`canJump`, `forceDirection`,
/// `raycastMaxDistance`, ...). Where the controllers differ — the low ray's origin, the ground
/// ray's length, the wait after a jump, the climb's strafe speed and end, the lean of a wall
/// jump, what a jump, slide or obstacle jump does besides — the rules kept per controller in
/// RunnerMotor.cpp decide. The templates are instantiated there for the three controllers.
namespace RunnerMotor {

/// Hashes the animator parameters every runner sets ("Grounded", "LeftWall", "RightWall",
/// "FrontWall", "Jump", "Slide") into the runner's ids, once, when it wakes.
template <class R>
void HashAnimatorParameters(R& r);

/// Casts the front rays (low and high), the ground ray and the two side rays against the
/// runner's `environment`; sets the contact flags, `forceDirection` and the animation flags;
/// starts ClimbUp when the high ray hits and LandPuff on the ground once the level runs.
template <class R>
void CheckPlayerState(R& r);

/// Zeroes the velocity and lifts the runner along its up axis by `upMoveSpeed` × step time.
template <class R>
void MoveUp(R& r);

/// Speeds back to their defaults, animation speed 1.2; the crowd runner and the giant also
/// stop their speed lines and hide their trail.
template <class R>
void ResetMovementValues(R& r);

/// The frame step's jump: a wall within 2 units ahead of the low ray origin while grounded
/// starts the runner's Jump.
template <class R>
void JumpWhenWallAhead(R& r);

/// Moves toward the formation slot behind the lead at `rate` units/s (5 when joining, 10 when
/// re-forming); true once the slot is reached or `TargetMoveTime` has passed. Needs a lead.
template <class R>
bool FormationMove(R& r, float rate, float dt);

/// The running part of a physics step for a steered runner: senses, runs forward, lifts at a
/// front wall, drops sideways speed in the open air, strafes by `h` (−1..1) and leans the
/// model. `canLeft` / `canRight` are the side limits (the crowd's) or both true (the giant).
template <class R>
void RunAndSteer(R& r, float h, float dt, bool canLeft, bool canRight);

// The moves. Each tests its gate flag first and is harmless to start twice; after each wait it
// checks that the runner still exists.
template <class R>
Routine Jump(R& r);
template <class R>
Routine JumpOverObstacles(R& r);
template <class R>
Routine PerformSlide(R& r);
template <class R>
Routine Vault(R& r);
template <class R>
Routine ClimbUp(R& r);
template <class R>
Routine LandPuff(R& r);

}  // namespace RunnerMotor

}  // namespace fr
