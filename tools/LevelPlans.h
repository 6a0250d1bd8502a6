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
  std::string kind;                    ///< "Normal", "Race", "EnemyAttack", "BonusLevel" or "Group"
  int target = 0;                      ///< runners to collect (a race's target is shown but not judged)
  double sky[3] = {0.55, 0.78, 0.95};  ///< background and fog colour
  double light = 1.0;                  ///< light intensity of the level
  int rivals = 0;                      ///< race levels: rival runners
  /// The course from start to finish, one word per section of 10 units (a gap takes 21.6):
  ///   run, fall (open edges), conveyor          plain stretches (the conveyor's stripes
  ///                                             scroll; the composer puts one before every
  ///                                             third gap)
  ///   idle, idleL, idleR, crowd, giant          idle runners to collect (three, three to a
  ///                                             side, six, one giant); join: a runner of the
  ///                                             crowd from the start (no section)
  ///   bar, slide, vault, wall, ledge, gap       moves (jump over, roll under, vault, climb)
  ///   boost, boostL, boostR, low, wallrun       boost pads and side panels
  ///   super                                     a launch pad across the course, a 16-unit
  ///                                             chasm only its big jump clears and 40 units
  ///                                             to land on (76 in all; not in races)
  ///   bomb, bomb2, enemy, genemy, crate, trap,  hazards, in a lane that moves from section
  ///   kill, ball, sweeper, slider, glass, popup to section: kill is a spiked block (a
  ///                                             killing body), sweeper an arm turning over
  ///                                             one lane, slider a block swinging over two
  ///                                             lanes (the third stays free)
  ///   spikes                                    a strip of spikes across the course that
  ///                                             stops dead whoever steps in: jump it
  ///   coins, coingroup, star, check             pickups (coingroup: six coins shown only
  ///                                             between its two volumes); a race checkpoint
  /// "+coins" (any pickup after "+") lies over the section before; "tN" puts tutorial volume
  /// N at the start of the next section. The composer takes spikes from level 8, sweepers
  /// from 16 and sliders from 26; a launch pad in every fifth level from 8 (8, 13, 18, ...);
  /// every fourth pickup laid over a section is a coin group.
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
