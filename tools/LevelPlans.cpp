#include "LevelPlans.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "gen_json.h"

namespace levels {

namespace {

using namespace gen::json;

using J = nlohmann::ordered_json;

constexpr int kTriggerLayer = 11;
constexpr double kSection = 10;  // one platform piece
constexpr double kLane = 1.8;    // x of the side lanes of the 6-unit course
constexpr double kChasm = 16;    // the open stretch after a launch pad

J Obj(const std::string& name) { return J{{"name", name}}; }

/// A copy of prefab `resource` named `name` at (x, y, z), with component fields changed by
/// `components` (each an object with a "type" and the fields to set).
J Copy(const std::string& resource, const std::string& name, double x, double y, double z, J components = J::array()) {
  J o{{"prefab", resource}, {"name", name}};
  if (!components.empty()) o["components"] = std::move(components);
  o["transform"]["position"] = V(x, y, z);
  return o;
}

std::vector<std::string> Words(const std::string& s) {
  std::istringstream in(s);
  std::vector<std::string> out;
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

/// Lays a plan's course out section by section along +z.
class Builder {
 public:
  explicit Builder(const LevelPlan& plan) : plan_(plan), root_("Level_" + std::to_string(plan.n)) {
    if (plan.kind == "Race") Add(runners_, J{{"type", "playerParentHandler"}});
  }

  J Build() {
    // The lead runner is the first runner of the level to start, so it is the first child of
    // the first object holding runners.
    Child(runners_, Copy("Runners/Runner", "Player", 0, 0.02, 2));
    Child(course_, Copy("Course/Platform", Next("Start"), 0, 0, -10));
    Edges(-10);
    if (plan_.kind == "Race") Rivals();
    const auto words = Words(plan_.course);
    for (size_t i = 0; i < words.size(); ++i) Section(words[i], int(i));
    Finish();
    return Assemble();
  }

  int idle = 0;  // idle runners of the crowd's colour placed so far

 private:
  std::string Next(const std::string& what) { return what + "_" + std::to_string(++pieces_); }
  std::string Path(const std::string& parent, const J& o) const {
    return root_ + "/" + parent + "/" + o["name"].get<std::string>();
  }

  /// A side lane by section number: the hazards and pickups move from lane to lane.
  double LaneOf(int i) const {
    static const double lanes[3] = {0, -kLane, kLane};
    return lanes[(i + plan_.n) % 3];
  }

  void Platform(bool conveyor = false) {
    Child(course_, Copy(conveyor ? "Course/Conveyor" : "Course/Platform", Next("Platform"), 0, 0, z_));
  }
  /// Side limits with their low walls (or, with `fall`, open edges the runners can fall off).
  void Edges(double at, bool fall = false) {
    Child(course_, Copy(fall ? "Course/SideFall" : "Course/SideLimits", Next(fall ? "SideFall" : "Edges"), 0, 0, at));
  }
  void Idle(double x, double at, const std::string& resource = "Runners/IdleRunner") {
    Child(idle_, Copy(resource, Next("Idle"), x, 0.02, at));
    ++idle;
  }
  /// Three idle runners close together across `x`, so whoever runs into the middle one
  /// touches all three.
  void IdleRow(double x, double at) {
    for (double dx : {-0.6, 0.0, 0.6}) Idle(x + dx, at);
  }
  void Put(const std::string& resource, const std::string& what, double x, double dz, J comps = J::array()) {
    Child(course_, Copy(resource, Next(what), x, 0, z_ + dz, std::move(comps)));
  }
  void Enemy(double x, double dz) { Child(idle_, Copy("Course/EnemyIdleRunner", Next("Enemy"), x, 0.02, z_ + dz)); }
  void GiantEnemy(double x, double dz) {
    Child(idle_, Copy("Course/GiantEnemy", Next("GiantEnemy"), x, 0.02, z_ + dz));
  }

  /// Rivals start ahead of the lead, spread over the lanes; each steers for the platform of
  /// the stretch it is on and falls back to the start when it misses a jump.
  void Rivals() {
    J start = Obj("NavStart");
    start["transform"]["position"] = V(0, 0, 10);
    Child(course_, start);
    const std::string nav = Path("Course", start);
    J cp = Copy("Course/Checkpoint", "StartCheckpoint", 0, 0.02, 1.5,
                J::array({J{{"type", "Checkpoint"}, {"correspondingPlatform", J::array({nav})}}}));
    Child(checkpoints_, cp);
    const std::string cpPath = root_ + "/Checkpoints/StartCheckpoint";
    for (int r = 0; r < plan_.rivals; ++r) {
      const double x = (r % 3 == 0) ? 0 : (r % 3 == 1 ? -1.5 : 1.5);
      const double at = 6 + 4.0 * r;
      Child(runners_, Copy("Course/Rival", "Rival_" + std::to_string(r + 1), x, 0.02, at,
                           J::array({J{{"type", "Enemy"}, {"nearestPlatform", nav}, {"lastCheckpoint", cpPath}}})));
    }
  }

  /// A checkpoint at `at`; rivals passing it steer for the point `ahead` units further on.
  void CheckpointAt(double at, double ahead) {
    J p = Obj(Next("Nav"));
    p["transform"]["position"] = V(0, 0, at + ahead);
    Child(course_, p);
    Child(checkpoints_,
          Copy("Course/Checkpoint", Next("Checkpoint"), 0, 0.02, at,
               J::array({J{{"type", "Checkpoint"}, {"correspondingPlatform", J::array({Path("Course", p)})}}})));
  }

  void Tutorial(int number, double at) {
    Child(tutorials_, Copy("Course/Tutorial", Next("Lesson"), 0, 0, at,
                           J::array({J{{"type", "TutorialLevels"}, {"tutorialNo", number}}})));
  }

  void Section(const std::string& w, int i) {
    if (w.size() >= 2 && w[0] == 't' && std::isdigit(static_cast<unsigned char>(w[1]))) {
      pendingTutorial_.push_back(std::atoi(w.c_str() + 1));
      return;
    }
    for (int t : pendingTutorial_) Tutorial(t, std::max(z_ + 1, 3.5));  // ahead of the lead's start
    pendingTutorial_.clear();
    if (w.size() > 1 && w[0] == '+') {
      // A pickup laid over the section before: no platform of its own.
      z_ -= kSection;
      Overlay(w.substr(1), i);
      z_ += kSection;
      return;
    }
    if (w == "join") {
      // A runner of the crowd from the start, beside and behind the lead.
      Child(runners_,
            Copy("Course/JoinRunner", Next("Join"), (joins_ % 2 ? 1.0 : -1.0), 0.02, 1.0 - 0.7 * (joins_ / 2)));
      ++joins_;
      ++idle;
      return;
    }
    const double lane = LaneOf(i);
    const bool fall = w == "fall";
    if (w == "gap") {
      // Two platforms and the jump between them; a checkpoint before it for the rivals.
      if (plan_.kind == "Race") CheckpointAt(z_ + 2, 14);
      Put("Course/Gap", "Gap", 0, 0);
      Edges(z_);
      Edges(z_ + 11.6);
      z_ += 21.6;
      return;
    }
    if (w == "super") {
      // A launch pad across the end of a platform, a chasm no ordinary jump clears, and a long
      // landing stretch: the pad's big jump carries the crowd 25 to 55 units, by its speed.
      Platform();
      Edges(z_);
      Put("Course/SuperBooster", "SuperBooster", 0, 7.5);
      z_ += kSection + kChasm;
      for (int s = 0; s < 4; ++s) {
        Platform();
        Edges(z_);
        z_ += kSection;
      }
      return;
    }
    if (w == "conveyor")
      Platform(true);
    else
      Platform();
    Edges(z_, fall);
    if (w == "run" || w == "fall" || w == "conveyor") {
    } else if (w == "idle") {
      IdleRow(0, z_ + 6);
    } else if (w == "crowd") {
      IdleRow(0, z_ + 4);
      IdleRow(0, z_ + 7);
    } else if (w == "idleL" || w == "idleR") {
      IdleRow(w == "idleL" ? -1.5 : 1.5, z_ + 6);
    } else if (w == "giant") {
      Idle(0, z_ + 6, "Course/GiantIdleRunner");
    } else if (w == "bomb") {
      Put("Course/Bomb", "Bomb", lane, 5);
    } else if (w == "bomb2") {
      // Two lanes closed side by side: the crowd goes round by the third.
      Put("Course/Bomb", "Bomb", lane, 6);
      Put("Course/Bomb", "Bomb", LaneOf(i + 1), 6);
    } else if (w == "enemy") {
      Enemy(lane - 0.5, 5);
      Enemy(lane + 0.5, 5);
    } else if (w == "genemy") {
      GiantEnemy(lane, 6);
    } else if (w == "bar") {
      Put("Course/JumpOverBar", "JumpOverBar", 0, 4);
    } else if (w == "slide") {
      Put("Course/SlideBar", "SlideBar", 0, 4);
    } else if (w == "vault") {
      Put("Course/VaultBlock", "VaultBlock", 0, 3);
    } else if (w == "wall") {
      Put("Course/Wall", "Wall", 0, 4);
    } else if (w == "ledge") {
      Put("Course/Ledge", "Ledge", 0, 2);
    } else if (w == "boost" || w == "boostL" || w == "boostR") {
      const double x = w == "boost" ? 0 : (w == "boostL" ? -kLane : kLane);
      Put("Course/Booster", "Booster", x, 5);
    } else if (w == "low") {
      Put("Course/LowBooster", "LowBooster", 0, 5);
    } else if (w == "wallrun") {
      Put("Course/SideBooster", "SideBoosterL", -2.9, 5);
      Put("Course/SideBooster", "SideBoosterR", 2.9, 5);
    } else if (w == "coins" || w == "coingroup" || w == "star") {
      Overlay(w, i);
    } else if (w == "crate") {
      Put("Course/BlastBox", "BlastBox", lane, 5);
    } else if (w == "trap") {
      Put("Course/DestroyBox", "DestroyBox", lane, 5);
    } else if (w == "ball") {
      Put("Course/RollingBall", "RollingBall", 0, 0);
    } else if (w == "kill") {
      Put("Course/KillBlock", "KillBlock", lane, 5);
    } else if (w == "spikes") {
      Put("Course/SpikeStrip", "SpikeStrip", 0, 5);
    } else if (w == "sweeper") {
      Put("Course/Sweeper", "Sweeper", lane, 5);
    } else if (w == "slider") {
      // It swings over the two lanes left of its root: the right one or the left one stays free.
      Put("Course/Slider", "Slider", lane > 0 ? kLane : 0, 5);
    } else if (w == "glass") {
      Put("Course/Glass", "Glass", 0, 5);
    } else if (w == "popup") {
      Put("Course/PopUpBox", "PopUpBox", 0, 1);
    } else if (w == "check") {
      if (plan_.kind == "Race") CheckpointAt(z_ + 2, 10);
    } else {
      std::fprintf(stderr, "level %d: unknown course section '%s'\n", plan_.n, w.c_str());
      std::exit(2);
    }
    z_ += kSection;
  }

  /// Coins and stars: on a section of their own, or laid over the one before ("+coins").
  void Overlay(const std::string& w, int i) {
    const double lane = LaneOf(i);
    if (w == "coins") {
      Put("Course/CoinRow", "CoinRow", lane, 2);
    } else if (w == "coingroup") {
      Put("Course/CoinGroup", "CoinGroup", 0, 0);
    } else if (w == "star") {
      // The first two stars of a level lie in the middle of the course, where every crowd
      // passes (the pickup is wider than a runner's lane), so any win lights at least one;
      // the third lies in a lane and goes to a crowd steered for it.
      Put("Course/Star", "Star", stars_ < 2 ? 0 : lane, 6);
      ++stars_;
    } else {
      std::fprintf(stderr, "level %d: '%s' cannot be laid over a section\n", plan_.n, w.c_str());
      std::exit(2);
    }
  }

  void Finish() {
    Platform();
    Edges(z_);
    Child(course_, Copy("Course/EndFlag", "EndFlag", 0, 0, z_ + 4));
    finishZ_ = z_ + 4;
    z_ += kSection;
    // Room to stop after the line (and, in an attack level, the giant's ground).
    Platform();
    Edges(z_);
    z_ += kSection;
    if (plan_.kind == "EnemyAttack") {
      Platform();
      Edges(z_);
      z_ += kSection;
    }
  }

  /// What the course stands in, only drawn: the sea along the whole course, pillars under the
  /// platforms and islands beside them, placed in a fixed pattern (no draw of the random source).
  J Scenery() const {
    J world = Copy("Course/World", "World", 0, 0, z_ / 2);
    static const char* const islands[] = {"Course/IslandSmall", "Course/IslandWide", "Course/IslandTall"};
    int k = 0;
    for (double at = -20; at < z_ + 60; at += 14, ++k) {
      const double side = k % 2 == 0 ? -1 : 1;
      const double x = side * (11 + 4 * ((k * 7) % 3));
      Child(world, Copy(islands[(k * 5) % 3], "Island_" + std::to_string(k), x, 0, at - z_ / 2));
      if (k % 2 == 0 && at > -10 && at < z_)
        Child(world, Copy("Course/Pillar", "Pillar_" + std::to_string(k), 0, 0, at - z_ / 2));
    }
    return world;
  }

  /// The hint line (text only, high on the screen) and the help box the lessons show.
  J TutorialPanels() const {
    J panels = Obj("TutorialPanels");
    J hint = Obj("HintPanel");
    hint["transform"]["position"] = V(0, 420, 0);
    Add(hint, J{{"type", "HintController"}});
    Child(hint, Obj("Anchor"));
    J hintText = Obj("HintText");
    Add(hintText, J{{"type", "Text"}, {"text", ""}, {"fontSize", 60}});
    Child(hint, hintText);
    Child(panels, hint);
    J help = Obj("HelpPanel");
    help["transform"]["position"] = V(0, 200, 0);
    Add(help, J{{"type", "Image"}, {"color", Col(0.1, 0.3, 0.8, 0.75)}, {"size", J::array({860, 150})}});
    Add(help,
        J{{"type", "PlayerHelpController"}, {"HelpDesc", root_ + "/LevelCanvas/TutorialPanels/HelpPanel/HelpText"}});
    J helpText = Obj("HelpText");
    Add(helpText, J{{"type", "Text"}, {"text", ""}, {"fontSize", 64}});
    Child(help, helpText);
    Child(panels, help);
    return panels;
  }

  J Assemble() {
    J root = Obj(root_);
    J look = Obj("LevelLook");
    Add(look, J{{"type", "LightingHandler"}, {"LevelColor", Col(plan_.sky[0], plan_.sky[1], plan_.sky[2])}});
    Add(look, J{{"type", "LevelLight"}, {"lightAmount", plan_.light}});
    Child(root, look);
    Child(root, course_);
    Child(root, runners_);
    if (idle_.contains("children")) Child(root, idle_);
    if (checkpoints_.contains("children")) Child(root, checkpoints_);
    if (tutorials_.contains("children")) Child(root, tutorials_);
    J canvas = Obj("LevelCanvas");
    Add(canvas, J{{"type", "Canvas"}, {"sortingOrder", -1}});
    if (tutorials_.contains("children")) Child(canvas, TutorialPanels());
    if (plan_.kind == "EnemyAttack") {
      Child(root, Copy("Course/EndGiant", "EndGiant", 0, 0, finishZ_ + 7));
      Child(canvas, Copy("Course/GiantHealthBar", "GiantHealthBar", 0, 0, 0));
    }
    if (canvas.contains("children")) Child(root, canvas);
    Child(root, Scenery());
    J ground = Obj("GroundVolume");
    ground["layer"] = kTriggerLayer;
    ground["transform"]["position"] = V(0, -8, z_ / 2);
    Add(ground, J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V(400, 2, z_ + 400)}});
    Add(ground, J{{"type", "Ground"}});
    Child(root, ground);
    return root;
  }

  const LevelPlan& plan_;
  std::string root_;
  J course_ = Obj("Course");
  J runners_ = Obj("Runners");
  J idle_ = Obj("Idle");  // idle, enemy-coloured and giant runners (never racers)
  J checkpoints_ = Obj("Checkpoints");
  J tutorials_ = Obj("Tutorials");
  std::vector<int> pendingTutorial_;
  double z_ = 0;
  double finishZ_ = 0;
  int pieces_ = 0;
  int joins_ = 0;
  int stars_ = 0;  // stars placed so far
};

/// Sky colours the levels take in turn, and the light that suits each.
struct Look {
  double r, g, b, light;
};
constexpr Look kLooks[] = {
    {0.55, 0.78, 0.95, 1.00},  // clear day
    {0.98, 0.72, 0.55, 0.90},  // sunset
    {0.62, 0.90, 0.75, 1.05},  // mint
    {0.80, 0.70, 0.95, 0.95},  // lilac
    {0.98, 0.88, 0.55, 1.10},  // noon sand
    {0.35, 0.45, 0.70, 0.75},  // dusk
    {0.70, 0.92, 0.98, 1.15},  // ice
    {0.95, 0.62, 0.75, 0.90},  // candy
    {0.25, 0.30, 0.45, 0.65},  // night
};

LevelPlan Make(int n, const std::string& kind, int target, const std::string& course, int rivals = 0) {
  LevelPlan p;
  p.n = n;
  p.kind = kind;
  p.target = target;
  p.course = course;
  p.rivals = rivals;
  const Look& look = kLooks[size_t(n - 1) % (sizeof kLooks / sizeof kLooks[0])];
  p.sky[0] = look.r;
  p.sky[1] = look.g;
  p.sky[2] = look.b;
  p.light = look.light;
  return p;
}

/// Rewrites every string beginning with `from` + "/" to begin with `to` + "/" (the paths of a
/// prefab's own references after its root is renamed).
void RenamePaths(J& j, const std::string& from, const std::string& to) {
  if (j.is_string()) {
    const std::string s = j.get<std::string>();
    if (s.rfind(from + "/", 0) == 0) j = to + s.substr(from.size());
  } else if (j.is_structured()) {
    for (auto& v : j) RenamePaths(v, from, to);
  }
}

}  // namespace

void WritePrefabs(const std::string& res, const J& enemyIdle) {
  // An enemy-coloured giant standing on the course: its big blast volume blows away every
  // crowd runner that touches it, again and again. It has no small blast volume of the
  // enemy-coloured runner, which would throw it, armed, into the crowd.
  J g = enemyIdle;
  RenamePaths(g, g["name"].get<std::string>(), "GiantEnemy");
  g["name"] = "GiantEnemy";
  for (auto& c : g["components"])
    if (c["type"] == "PlayerScript") c["IsGiantPlayer"] = true;
  J kept = J::array();
  for (auto& c : g["children"])
    if (c["name"] != "BlastVolume") kept.push_back(c);
  for (auto& c : kept)
    if (c["name"] == "Shadow") c["components"][1]["radius"] = 1.3;
  g["children"] = kept;
  J v = Obj("GiantBlastVolume");
  v["layer"] = kTriggerLayer;
  v["transform"]["position"] = V(0, 1, 0);
  Add(v, J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V(1.8, 2.4, 1.6)}});
  Add(v, J{{"type", "MeshRenderer"}, {"mesh", "Box"}, {"color", Col(1, 0.2, 0.2, 0.3)}});
  Add(v, J{{"type", "GiantPlayerBlastTrigger"}});
  Child(g, v);
  std::filesystem::create_directories(res + "/Course");
  std::ofstream out(res + "/Course/GiantEnemy.json", std::ios::binary);
  out << g.dump(1, '\t') << "\n";
}

int IdleRunnersOf(const LevelPlan& plan) {
  Builder b(plan);
  b.Build();
  return b.idle;
}

J Level(const LevelPlan& plan) {
  Builder b(plan);
  J level = b.Build();
  if (b.idle < plan.target && plan.kind != "Race") {
    std::fprintf(stderr, "level %d: target %d but only %d runners to collect\n", plan.n, plan.target, b.idle);
    std::exit(2);
  }
  return level;
}

namespace {

/// The kind of level n: races every seventh level, giant fights every fifth, a bonus level
/// every twelfth, crowd groups every ninth; the rest collect to a target.
std::string KindOf(int n) {
  if (n % 7 == 0) return "Race";
  if (n % 12 == 0 || n == 61) return "BonusLevel";
  if (n % 5 == 0) return "EnemyAttack";
  if (n % 9 == 0 || n == 22 || n == 46 || n == 58) return "Group";
  return "Normal";
}

/// Takes the pools' entries in turn, each pool starting at a different entry on every level.
struct Picker {
  int n;
  int taken = 0;
  const char* operator()(const std::vector<const char*>& pool) {
    return pool[size_t((n + taken++) % int(pool.size()))];
  }
};

/// A course for level n of `kind`: collecting sections and challenges in turn, longer and with
/// more and harder hazards as n grows, a gap every few sections, three stars and some coins.
std::string Compose(int n, const std::string& kind) {
  const int sections = 8 + n / 6;
  std::vector<const char*> moves = {"bar", "slide", "vault", "wall", "ledge", "boost", "low", "glass", "popup"};
  std::vector<const char*> hazards = {"bomb", "enemy", "crate", "trap", "kill"};
  if (n >= 8) hazards.push_back("spikes");
  if (n >= 12) hazards.insert(hazards.end(), {"bomb2", "genemy"});
  if (n >= 16) hazards.push_back("sweeper");
  if (n >= 20) hazards.insert(hazards.end(), {"ball", "enemy", "bomb2"});
  if (n >= 26) hazards.push_back("slider");
  std::vector<const char*> collect = {"idle", "idleL", "idleR", "idle"};
  if (n >= 10) collect.push_back("crowd");
  if (n >= 15) collect.push_back("giant");
  if (kind == "Group") collect = {"crowd", "crowd", "idleL", "crowd", "idleR", "giant"};
  if (kind == "BonusLevel") {
    moves = {"coingroup", "coins", "boost", "coins", "bar", "coingroup", "slide"};
    hazards = {"crate", "coingroup", "coins"};
  }
  if (kind == "Race") {
    moves = {"boostL", "bar", "boostR", "slide", "boost", "vault", "wall", "boostL", "ledge", "boostR"};
    hazards = {"check", "crate", "boost", "check"};
    collect = {"coins", "run", "boostR", "boostL"};
  }
  std::string course;
  auto add = [&](const std::string& w) { course += (course.empty() ? "" : " ") + w; };
  Picker collectPick{n}, hazardPick{2 * n}, movePick{3 * n};
  if (kind == "Group")
    for (int j = 0; j < 2 + n / 30; ++j) add("join");
  const int hazardEvery = n < 12 ? 3 : (n < 30 ? 2 : 1);  // challenges that are hazards
  for (int k = 0; k < sections; ++k) {
    if (k > 0 && k % 5 == 0) {
      add((n + k / 5) % 3 == 0 ? "conveyor" : "run");  // room for the crowd to close up before the jump
      add("gap");
    }
    // Now and then a launch pad over a chasm (not in races: rivals get no lift from it).
    if (n >= 8 && n % 5 == 3 && kind != "Race" && k == sections / 3) add("super");
    if (k == sections / 4 || k == sections / 2 || k == (3 * sections) / 4) add("star");
    if (k % 2 == 0) {
      add(collectPick(collect));
    } else {
      const bool hazard = ((k / 2) % hazardEvery) == 0;
      add(hazard ? hazardPick(hazards) : movePick(moves));
    }
    if (n >= 24 && k % 6 == 3) add(kind == "Race" ? "run" : "fall");
    if (k % 3 == 1) add((n + k) % 4 == 0 ? "+coingroup" : "+coins");
  }
  add(kind == "EnemyAttack" ? "crowd" : "idle");
  return course;
}

/// The target of a level: rising with the level number, and never more than most of the
/// runners its course offers.
int TargetOf(const LevelPlan& p) {
  if (p.kind == "Race") return 3;  // finish in the first three
  const int available = IdleRunnersOf(p);
  double share = 0.65, wanted = 4 + 0.42 * p.n;
  if (p.kind == "EnemyAttack") {
    share = 0.6;  // the giant's ground is crowded: a few more runners to spare
  } else if (p.kind == "BonusLevel") {
    share = 0.45;
    wanted = 3 + p.n / 6.0;
  } else if (p.kind == "Group") {
    share = 0.65;
    wanted = 6 + 0.5 * p.n;
  }
  return std::max(3, std::min(int(available * share), int(wanted)));
}

}  // namespace

std::vector<LevelPlan> Plans() {
  std::vector<LevelPlan> p;
  // 1-5 teach: one move or rule per lesson, each shown before it happens.
  p.push_back(Make(1, "Normal", 3, "idle t0 gap t2 bar idle t1 slide idle +coins star run"));
  p.push_back(Make(2, "Normal", 5, "t7 idle t3 vault idle star t8 enemy idle t5 wall idle coins run"));
  p.push_back(Make(3, "Normal", 6, "t12 gap idle t13 bomb idle t9 wall crowd star t11 crate idle coins run"));
  p.push_back(Make(4, "Normal", 8, "idle t4 wallrun idle t10 genemy crowd star t6 ledge idle bar idle coins"));
  p.push_back(Make(5, "Normal", 9, "gap idle giant idleL t13 bomb2 crowd star slide idleR enemy idle coins"));
  for (int n = 6; n <= 65; ++n) {
    const std::string kind = KindOf(n);
    LevelPlan plan = Make(n, kind, 0, Compose(n, kind), kind == "Race" ? 3 + n / 20 : 0);
    plan.target = TargetOf(plan);
    p.push_back(plan);
  }
  return p;
}

}  // namespace levels
