#pragma once
// The 65 level courses: each level is a short description (kind, target, colour, light and the
// sequence of course sections) that `Level` turns into the level content out of the course
// prefabs in resources/Course and the runner prefabs in resources/Runners.
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace levels {

/// One level: its kind and target as the game scene lists them, and how its course looks.
struct LevelPlan {
  int n = 0;
  std::string kind;    ///< "Normal", "Race", "EnemyAttack", "BonusLevel" or "Group"
  int target = 0;      ///< runners to collect (a race's target is shown but not judged)
  double sky[3] = {0.55, 0.78, 0.95};  ///< background and fog colour
  double light = 1.0;                  ///< light intensity of the level
  int rivals = 0;                      ///< race levels: rival runners
  /// The course from start to finish, one word per section of 10 units (a gap takes 21.6):
  ///   run, conveyor, fall (open edges)          plain stretches
  ///   idle, idleL, idleR, crowd, giant          idle runners to collect (three, three to a
  ///                                             side, six, one giant); join: a runner of the
  ///                                             crowd from the start (no section)
  ///   bar, slide, vault, wall, ledge, gap       moves (jump over, roll under, vault, climb)
  ///   boost, boostL, boostR, low, wallrun       boost pads and side panels
  ///   bomb, bomb2, enemy, genemy, crate, trap,  hazards, in a lane that moves from section
  ///   kill, ball, slider, glass, popup          to section
  ///   coins, coingroup, star, check             pickups; a race checkpoint
  /// "+coins" (any pickup after "+") lies over the section before; "tN" puts tutorial volume
  /// N at the start of the next section.
  std::string course;
};

/// The sixty-five levels in order.
std::vector<LevelPlan> Plans();

/// The level content "New levels/Level_<n>" of a plan.
nlohmann::ordered_json Level(const LevelPlan& plan);

/// The course prefabs the levels use beyond the generator's own, made from those:
/// "Course/GiantEnemy" from the enemy-coloured idle runner `enemyIdle`. Written under `res`.
void WritePrefabs(const std::string& res, const nlohmann::ordered_json& enemyIdle);

/// Idle runners of the crowd's colour that a plan places (the most a player can collect).
int IdleRunnersOf(const LevelPlan& plan);

}  // namespace levels
