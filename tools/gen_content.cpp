// Writes the game's generated content: the runner and idle-runner prefabs, the character
// models, the effects, the game scene "InGameFinal" and the 65 level courses. The output is a
// pure function of this file, so running it twice gives the same bytes (a content test checks).
//
//   gen_content <content folder>
#include <array>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "LevelPlans.h"
#include "gen_endpages.h"
#include "gen_ingame_ui.h"
#include "gen_json.h"
#include "gen_menu.h"
#include "gen_shop.h"

namespace fs = std::filesystem;
using J = nlohmann::ordered_json;

using levels::LevelPlan;

namespace {

using namespace gen::json;

// Physics layers (content/physics.json).
constexpr int kPlayerLayer = 8;
constexpr int kGroundLayer = 9;
constexpr int kObstacleLayer = 10;
constexpr int kTriggerLayer = 11;
constexpr int kFreezeRotation = 16 | 32 | 64;

J Obj(const std::string& name) { return J{{"name", name}}; }
J& Pos(J& o, double x, double y, double z) {
  o["transform"]["position"] = V(x, y, z);
  return o;
}
J& Scale(J& o, double x, double y, double z) {
  o["transform"]["scale"] = V(x, y, z);
  return o;
}
J& Rot(J& o, double x, double y, double z) {
  o["transform"]["rotation"] = V(x, y, z);
  return o;
}

J Mesh(const std::string& mesh, const J& color, const std::string& pattern = "") {
  J m{{"type", "MeshRenderer"}, {"mesh", mesh}, {"color", color}};
  if (!pattern.empty()) m["pattern"] = pattern;
  return m;
}

/// A mesh part: an object holding one primitive, offset and scaled under its joint.
J Part(const std::string& name, const std::string& mesh, const J& color, J pos, J scale) {
  J o = Obj(name);
  o["transform"]["position"] = std::move(pos);
  o["transform"]["scale"] = std::move(scale);
  Add(o, Mesh(mesh, color));
  return o;
}

// --- character models ----------------------------------------------------------------------

struct Palette {
  const char* name;
  std::array<double, 3> shirt, pants, skin, hair;
};

// Eighteen characters, each with a look of its own.
const std::array<Palette, 18> kCharacters = {{
    {"Repairer", {0.95, 0.55, 0.10}, {0.20, 0.30, 0.55}, {0.96, 0.80, 0.66}, {0.30, 0.20, 0.10}},
    {"Amazon", {0.15, 0.65, 0.30}, {0.45, 0.30, 0.15}, {0.78, 0.57, 0.42}, {0.10, 0.08, 0.05}},
    {"Baseball", {0.95, 0.95, 0.95}, {0.15, 0.25, 0.60}, {0.96, 0.80, 0.66}, {0.80, 0.10, 0.10}},
    {"BioHaz", {0.90, 0.85, 0.10}, {0.25, 0.25, 0.25}, {0.85, 0.70, 0.55}, {0.15, 0.15, 0.15}},
    {"Boxer", {0.85, 0.10, 0.15}, {0.95, 0.95, 0.95}, {0.60, 0.42, 0.30}, {0.05, 0.05, 0.05}},
    {"Clown", {0.70, 0.20, 0.80}, {0.10, 0.70, 0.90}, {1.00, 0.95, 0.95}, {1.00, 0.40, 0.00}},
    {"FlatyBoss", {0.20, 0.20, 0.25}, {0.10, 0.10, 0.12}, {0.96, 0.80, 0.66}, {0.55, 0.55, 0.55}},
    {"Footballer", {0.10, 0.45, 0.95}, {0.95, 0.95, 0.95}, {0.80, 0.60, 0.45}, {0.20, 0.12, 0.05}},
    {"Goalkeeper", {0.20, 0.90, 0.40}, {0.10, 0.10, 0.10}, {0.96, 0.80, 0.66}, {0.95, 0.85, 0.40}},
    {"Hero", {0.10, 0.20, 0.75}, {0.80, 0.05, 0.10}, {0.96, 0.80, 0.66}, {0.08, 0.05, 0.05}},
    {"Hockey", {0.85, 0.15, 0.20}, {0.10, 0.10, 0.30}, {0.96, 0.80, 0.66}, {0.45, 0.28, 0.12}},
    {"Karate", {0.97, 0.97, 0.97}, {0.97, 0.97, 0.97}, {0.90, 0.75, 0.60}, {0.05, 0.05, 0.05}},
    {"Roller", {1.00, 0.45, 0.70}, {0.30, 0.80, 0.85}, {0.96, 0.80, 0.66}, {0.95, 0.80, 0.20}},
    {"Skater", {0.30, 0.30, 0.30}, {0.55, 0.40, 0.25}, {0.78, 0.57, 0.42}, {0.90, 0.30, 0.10}},
    {"Skier", {0.00, 0.70, 0.75}, {0.95, 0.60, 0.00}, {0.96, 0.80, 0.66}, {0.95, 0.95, 0.95}},
    {"Tennis", {0.85, 1.00, 0.30}, {0.97, 0.97, 0.97}, {0.96, 0.80, 0.66}, {0.60, 0.35, 0.15}},
    {"Volleyball", {1.00, 0.80, 0.00}, {0.05, 0.35, 0.75}, {0.70, 0.50, 0.35}, {0.10, 0.05, 0.02}},
    {"Hockey Star", {0.40, 0.10, 0.60}, {0.95, 0.75, 0.10}, {0.96, 0.80, 0.66}, {0.30, 0.15, 0.05}},
}};

J C3(const std::array<double, 3>& c) { return Col(c[0], c[1], c[2]); }

/// A character's name as the pages show it: capitals, a space before each inner capital
/// ("FlatyBoss" is "FLATY BOSS").
std::string DisplayName(const std::string& name) {
  std::string out;
  for (size_t i = 0; i < name.size(); ++i) {
    const char c = name[i];
    if (i > 0 && std::isupper(static_cast<unsigned char>(c)) && name[i - 1] != ' ') out += ' ';
    out += char(std::toupper(static_cast<unsigned char>(c)));
  }
  return out;
}

/// The figure rig the animation clips move: Model/Hips/{Torso/{Head, ArmL/ForearmL,
/// ArmR/ForearmR}, LegL/ShinL, LegR/ShinR}; the mesh parts hang under the joints. About 2.4
/// units tall, feet at the root.
J Figure(const Palette& p, bool trails) {
  const J shirt = C3(p.shirt), pants = C3(p.pants), skin = C3(p.skin), hair = C3(p.hair);
  J model = Obj("Model");
  J hips = Obj("Hips");
  Pos(hips, 0, 1.15, 0);
  Child(hips, Part("HipsMesh", "Box", pants, V(0, 0, 0), V(0.5, 0.25, 0.3)));
  J torso = Obj("Torso");
  Pos(torso, 0, 0.1, 0);
  Child(torso, Part("body", "Capsule", shirt, V(0, 0.42, 0), V(0.55, 0.45, 0.35)));
  J head = Obj("Head");
  Pos(head, 0, 0.95, 0);
  Child(head, Part("Face", "Sphere", skin, V(0, 0.18, 0), V(0.4, 0.42, 0.4)));
  Child(head, Part("Hair", "Sphere", hair, V(0, 0.3, -0.03), V(0.42, 0.25, 0.42)));
  Child(torso, head);
  for (int side = 0; side < 2; ++side) {
    const std::string s = side == 0 ? "L" : "R";
    const double x = side == 0 ? -0.34 : 0.34;
    J arm = Obj("Arm" + s);
    Pos(arm, x, 0.75, 0);
    Child(arm, Part("UpperArmMesh", "Capsule", shirt, V(0, -0.22, 0), V(0.16, 0.25, 0.16)));
    J fore = Obj("Forearm" + s);
    Pos(fore, 0, -0.45, 0);
    Child(fore, Part("ForearmMesh", "Capsule", skin, V(0, -0.2, 0), V(0.14, 0.22, 0.14)));
    if (trails) {
      J trail = Obj("Trail" + s);
      Pos(trail, 0, -0.4, 0);
      // A short ribbon that fades within a stride, so a swinging hand leaves a streak and
      // not a zig-zag drawn along the floor behind the runner.
      Add(trail, J{{"type", "TrailRenderer"},
                   {"time", 0.1},
                   {"startWidth", 0.07},
                   {"endWidth", 0.0},
                   {"color", Col(1, 1, 1, 0.35)},
                   {"minVertexDistance", 0.05}});
      Child(fore, trail);
    }
    Child(arm, fore);
    Child(torso, arm);
  }
  Child(hips, torso);
  for (int side = 0; side < 2; ++side) {
    const std::string s = side == 0 ? "L" : "R";
    J leg = Obj("Leg" + s);
    Pos(leg, side == 0 ? -0.14 : 0.14, -0.05, 0);
    Child(leg, Part("ThighMesh", "Capsule", pants, V(0, -0.27, 0), V(0.2, 0.3, 0.2)));
    J shin = Obj("Shin" + s);
    Pos(shin, 0, -0.55, 0);
    Child(shin, Part("ShinMesh", "Capsule", pants, V(0, -0.25, 0), V(0.17, 0.27, 0.17)));
    Child(shin, Part("Shoe", "Box", Col(0.12, 0.12, 0.12), V(0, -0.52, 0.06), V(0.18, 0.1, 0.3)));
    Child(leg, shin);
    Child(hips, leg);
  }
  Child(model, hips);
  return model;
}

J CharacterModel(const std::string& name, const Palette& p, int cost) {
  J root = Obj(name);
  // The figure's bones carry only meshes and hand trails: headless, nothing needs them posed.
  Add(root, J{{"type", "Animator"}, {"controller", "Runner"}, {"poseOnlyWhenDrawn", true}});
  Add(root, J{{"type", "ChangeAnimator"},
              {"mainMenuAnimator", "Posing"},
              {"costToUnlock", cost},
              {"leftHandTrail", name + "/Model/Hips/Torso/ArmL/ForearmL/TrailL"},
              {"rightHandTrail", name + "/Model/Hips/Torso/ArmR/ForearmR/TrailR"}});
  Child(root, Figure(p, true));
  return root;
}

J GiantModel(const std::string& name, const Palette& p) {
  J root = Obj(name);
  Add(root, J{{"type", "Animator"}, {"controller", "Giant"}, {"poseOnlyWhenDrawn", true}});
  Add(root, J{{"type", "ChangeGiantPlayerAnimatons"}});
  Child(root, Figure(p, false));
  return root;
}

// --- runners and effects -------------------------------------------------------------------

J Particles(const std::string& name, const J& color, int burst, double rate, double life, double speed, double size,
            bool loop) {
  J o = Obj(name);
  Add(o, J{{"type", "ParticleSystem"},
           {"playOnAwake", false},
           {"looping", loop},
           {"duration", 1.0},
           {"startLifetime", life},
           {"startSpeed", speed},
           {"startSize", size},
           {"startColor", color},
           {"rateOverTime", rate},
           {"burstCount", burst},
           {"maxParticles", 60},
           {"simulationSpace", "World"}});
  return o;
}

/// A soft round shadow that follows its parent over the ground (BlobShadow): a see-through
/// plane with the SoftDisc pattern, no collider.
J ShadowObj(double radius, double opacity = 0.35) {
  J o = Obj("Shadow");
  Add(o, Mesh("Plane", Col(0, 0, 0, opacity), "SoftDisc"));
  Add(o, J{{"type", "BlobShadow"}, {"radius", radius}, {"opacity", opacity}});
  return o;
}

/// A shadow that stays where its piece stands (crates, bombs, blocks): the plane alone, flat on
/// the floor under the piece's root.
J StillShadow(double across, double depth, double opacity = 0.3) {
  J o = Obj("Shadow");
  Add(o, Mesh("Plane", Col(0, 0, 0, opacity), "SoftDisc"));
  Pos(o, 0, 0.03, 0);
  Scale(o, across / 10, 1, depth / 10);
  return o;
}

/// The runner prefab: tag "Player", a capsule body 1 unit tall with its feet at the root, the two
/// ray origins, the effects and the labels.
J Runner(bool idle) {
  const std::string name = idle ? "IdleRunner" : "Runner";
  J r = Obj(name);
  r["tag"] = "Player";
  r["layer"] = kPlayerLayer;
  Add(r, J{{"type", "Rigidbody"}, {"mass", 1.0}, {"constraints", kFreezeRotation}, {"drag", 0.0}});
  Add(r, J{{"type", "CapsuleCollider"}, {"radius", 0.25}, {"height", 1.0}, {"center", V(0, 0.5, 0)}});
  Add(r, J{{"type", "PlayerScript"},
           {"PlayerDied", idle},
           {"upMoveSpeed", 4.0},
           {"raycastMaxDistance", 0.4},
           {"environment", J::array({"Default", "Ground", "Obstacle"})},
           {"obstaclesJumpStrength", 5.0},
           {"rotationSmoothing", 0.2},
           {"raycastPositionBottom", name + "/RayBottom"},
           {"raycastPositionTop", name + "/RayTop"},
           {"jumpPuff", name + "/JumpPuff"},
           {"landPuff", name + "/LandPuff"},
           {"speedEffect", name + "/SpeedLines"},
           {"speedUpEffect", name + "/SpeedUp"},
           {"trailEffect", name + "/Trail"},
           {"confettiEffect", name + "/Confetti"},
           {"fallingConfetti", name + "/FallingConfetti"},
           {"playerName", name + "/NameLabel"},
           {"playerPosition", name + "/PositionLabel"}});
  Add(r, J{{"type", "DistanceMeter"}, {"playerName", name + "/NameLabel"}, {"playerPos", name + "/PositionLabel"}});
  J bottom = Obj("RayBottom");
  Child(r, Pos(bottom, 0, 0.1, 0));
  J top = Obj("RayTop");
  Child(r, Pos(top, 0, 0.85, 0));
  // Gone once the runner is 2.5 units up: a thrown runner flies out of the picture quickly
  // and its shadow must not linger on the floor without it.
  J shadow = ShadowObj(0.42);
  shadow["components"][1]["fadeHeight"] = 2.5;
  Child(r, shadow);
  Child(r, Particles("JumpPuff", Col(0.9, 0.9, 0.85, 0.8), 8, 0, 0.4, 1.5, 0.15, false));
  Child(r, Particles("LandPuff", Col(0.9, 0.9, 0.85, 0.8), 6, 0, 0.35, 1.0, 0.12, false));
  Child(r, Particles("SpeedLines", Col(1, 1, 1, 0.5), 0, 20, 0.3, 4.0, 0.05, true));
  Child(r, Particles("SpeedUp", Col(1, 0.8, 0.2, 0.9), 12, 0, 0.5, 3.0, 0.12, false));
  // The finish confetti: the pink burst and blue shower, and with them pieces in more colours
  // that draw from random sources of their own (the game's one source keeps its draws).
  const std::array<std::array<double, 3>, 3> extra = {{{1, 0.85, 0.15}, {0.3, 0.9, 0.4}, {0.6, 0.35, 1}}};
  J confetti = Particles("Confetti", Col(1, 0.3, 0.5, 1), 40, 0, 1.5, 5.0, 0.14, false);
  confetti["components"][0]["gravityModifier"] = 0.35;
  Pos(confetti, 0, 1.2, 0);
  J falling = Particles("FallingConfetti", Col(0.3, 0.8, 1, 1), 0, 30, 2.0, 0.5, 0.1, false);
  Pos(falling, 0, 4, 2);
  for (size_t i = 0; i < extra.size(); ++i) {
    J burst = Particles("Colour" + std::to_string(i), C3(extra[i]), 30, 0, 1.5, 5.0, 0.14, false);
    burst["components"][0]["gravityModifier"] = 0.35;
    burst["components"][0]["ownRandom"] = true;
    burst["components"][0]["randomSeed"] = int(11 + i);
    Child(confetti, burst);
    J shower = Particles("Colour" + std::to_string(i), C3(extra[i]), 0, 25, 2.0, 0.5, 0.1, false);
    shower["components"][0]["ownRandom"] = true;
    shower["components"][0]["randomSeed"] = int(21 + i);
    shower["components"][0]["shape"] = "Sphere";
    shower["components"][0]["shapeRadius"] = 2.5;
    Child(falling, shower);
  }
  Child(r, confetti);
  Child(r, falling);
  J trail = Obj("Trail");
  trail["active"] = false;
  Add(trail, J{{"type", "TrailRenderer"},
               {"time", 0.3},
               {"startWidth", 0.3},
               {"endWidth", 0.0},
               {"color", Col(0.4, 0.8, 1, 0.6)}});
  Child(r, Pos(trail, 0, 0.5, 0));
  J nameLabel = Obj("NameLabel");
  Add(nameLabel, J{{"type", "Text"}, {"text", "YOU"}, {"fontSize", 28}});
  Child(r, Pos(nameLabel, 0, 1.4, 0));
  // The race rank stands over the runner's head as a label of its own in the scene: a badge
  // with white writing, drawn under the level's interface; hidden until a race ranks it.
  J posLabel = Obj("PositionLabel");
  posLabel["active"] = false;
  Add(posLabel, J{{"type", "Canvas"}, {"space", "World"}, {"sortingOrder", -1}});
  Add(posLabel,
      J{{"type", "Image"}, {"sprite", "button"}, {"color", Col(0.1, 0.5, 0.2, 0.9)}, {"size", Size(150, 68)}});
  Add(posLabel, J{{"type", "Text"}, {"text", ""}, {"fontSize", 44}, {"bold", true}, {"size", Size(150, 68)}});
  Child(r, Pos(posLabel, 0, 1.7, 0));
  if (idle) {
    // Approach volume well ahead (toward the oncoming crowd), attach volume around the runner.
    J approach = Obj("ApproachVolume");
    approach["layer"] = kTriggerLayer;
    Pos(approach, 0, 1, -9);
    Add(approach, J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V(6, 2, 1)}});
    Add(approach, J{{"type", "PlayerMoveTrigger"}});
    Child(r, approach);
    J attach = Obj("AttachVolume");
    attach["layer"] = kTriggerLayer;
    Pos(attach, 0, 0.5, 0);
    Add(attach, J{{"type", "BoxCollider"}, {"isTrigger", true}, {"size", V(1.0, 1.2, 1.0)}});
    Add(attach, J{{"type", "PlayerAttachTrigger"}});
    Child(r, attach);
  }
  return r;
}

/// A runner knocked out: a small soft puff about the size of the runner, gone in under half a
/// second. (Its particle count stays 30: every effect draws from the game's one random source,
/// so the count is part of what a seed replays.)
J BlastEffect() {
  J o = Particles("PlayerBlast", Col(0.96, 0.94, 0.9, 0.85), 30, 0, 0.4, 1.1, 0.22, false);
  o["components"][0]["playOnAwake"] = true;
  o["components"][0]["shape"] = "Sphere";
  o["components"][0]["shapeRadius"] = 0.25;
  return o;
}

/// A bomb going off: a fireball burst and a cloud of dark smoke, larger than a runner's blast.
J BombBlastEffect() {
  J o = Particles("BombBlast", Col(1, 0.35, 0.05, 1), 60, 0, 0.9, 6.0, 0.35, false);
  o["components"][0]["playOnAwake"] = true;
  o["components"][0]["shape"] = "Sphere";
  o["components"][0]["maxParticles"] = 80;
  J smoke = Particles("Smoke", Col(0.25, 0.22, 0.2, 0.7), 25, 0, 1.6, 1.5, 0.6, false);
  smoke["components"][0]["playOnAwake"] = true;
  smoke["components"][0]["shape"] = "Sphere";
  Child(o, Pos(smoke, 0, 0.3, 0));
  return o;
}

J SwipeVolume(const std::string& name, bool up) {
  J o = Obj(name);
  o["layer"] = kTriggerLayer;
  Add(o, J{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", V(0, 0.5, 0)}, {"size", V(6, 1, 0.3)}});
  if (up) Add(o, J{{"type", "SwipteUpTriggerObj"}});
  return o;
}

// --- the game scene ------------------------------------------------------------------------

J GameScene(const std::vector<LevelPlan>& plans) {
  J objects = J::array();

  J gm = Obj("GameManager");
  J targets = J::array(), kinds = J::array(), models = J::array();
  for (const auto& p : plans) {
    targets.push_back(p.target);
    kinds.push_back(p.kind);
  }
  for (int i = 0; i < 18; ++i) models.push_back(J{{"resource", "Characters/Character_" + std::to_string(i)}});
  Add(gm, J{{"type", "GameManager"},
            {"availableModels", models},
            {"EnemyModels",
             J::array({J{{"resource", "Characters/EnemyModel"}}, J{{"resource", "Characters/EnemyModelDark"}}})},
            {"RivalModels", J::array({J{{"resource", "Characters/Rival_0"}}, J{{"resource", "Characters/Rival_1"}},
                                      J{{"resource", "Characters/Rival_2"}}, J{{"resource", "Characters/Rival_3"}}})},
            {"GiantModels", J::array({J{{"resource", "Characters/Giant"}}, J{{"resource", "Characters/GiantEnd"}}})},
            {"lightAmount", 1.0},
            {"LevelTargets", targets},
            {"levelTypeRefList", kinds},
            {"PlayerBlastEffect", J{{"resource", "Effects/PlayerBlast"}}},
            {"BombBlastEffect", J{{"resource", "Effects/BombBlast"}}},
            {"SwipeUpTriggerObj", J{{"resource", "Effects/SwipeUpTrigger"}}},
            {"SwipeDownTriggerObj", J{{"resource", "Effects/SwipeDownTrigger"}}}});
  objects.push_back(gm);

  const std::array<const char*, 21> clips = {
      "bg_music", "button",       "boost",         "smash",         "slide",     "jump",     "join",
      "bomb",     "finish_1star", "finish_2stars", "finish_3stars", "end_music", "complete", "star",
      "star2",    "star3",        "fail",          "coin",          "magic_box", "unlock",   "buy"};
  J sound = Obj("SoundManager");
  J slots = J::array();
  for (size_t i = 0; i < clips.size(); ++i) {
    const std::string child = "Slot" + std::to_string(i);
    J s = Obj(child);
    const bool music = i == 0 || i == 11;
    Add(s, J{{"type", "AudioSource"}, {"clip", clips[i]}, {"loop", music}});
    Child(sound, s);
    slots.push_back(J{{"path", "SoundManager/" + child}});
  }
  Add(sound, J{{"type", "SoundManager"}, {"audioSource", slots}});
  objects.push_back(sound);

  J cam = Obj("Main Camera");
  cam["tag"] = "MainCamera";
  Pos(cam, 0, 5.5, -5);
  Rot(cam, 32, 0, 0);
  // The sky is a gradient: the level colour at the horizon (the fog's colour, set by the
  // level look) up to a deeper shade of it overhead.
  Add(cam, J{{"type", "Camera"},
             {"fieldOfView", 60.0},
             {"clearFlags", "Skybox"},
             {"backgroundColor", Col(0.55, 0.78, 0.95)}});
  Add(cam, J{{"type", "CameraControls"}, {"cameraSmoothing", 0.2}});
  Add(cam, J{{"type", "Animator"}, {"controller", "Camera"}});
  Add(cam, J{{"type", "CameraColorHandler"}});
  objects.push_back(cam);

  // Haze: the far course, the water and the islands melt into the horizon's colour.
  J look = Obj("SceneLook");
  Add(look, J{{"type", "SceneRenderSettings"},
              {"fog", true},
              {"fogColor", Col(0.55, 0.78, 0.95)},
              {"fogStartDistance", 45.0},
              {"fogEndDistance", 170.0}});
  objects.push_back(look);

  J light = Obj("Directional Light");
  Rot(light, 50, -30, 0);
  Add(light, J{{"type", "Light"}, {"intensity", 1.0}});
  Add(light, J{{"type", "LightSettings"}});
  objects.push_back(light);
  // The stand-alone swipe recogniser (its flags are for course scripts; the level controller
  // reads the game's own jump and slide swipes).
  J swipes = Obj("SwipeInput");
  Add(swipes, J{{"type", "SwipeInput"}});
  objects.push_back(swipes);
  J quality = Obj("Quality");
  Add(quality, J{{"type", "QualitySettingsInGame"}});
  objects.push_back(quality);

  objects.push_back(gen::InGameUi());

  std::vector<std::string> names;
  for (const Palette& c : kCharacters) names.push_back(DisplayName(c.name));
  for (J& page : EndPageObjects(names)) objects.push_back(std::move(page));

  objects.push_back(J{{"name", "SettingsPage"}, {"prefab", "UI/SettingsPage"}});

  return J{{"name", "InGameFinal"}, {"objects", objects}};
}

// --- course pieces -------------------------------------------------------------------------
// Prefabs under resources/Course/. Each piece's root stands on the floor (y = 0 is the top of a
// platform) at the piece's start; the piece runs along +z from there and is centred on x = 0 of
// a 6-unit-wide course, sized for runners 1 unit tall running at 4..6 units/s.

constexpr int kIgnoreRaycastLayer = 2;  // solid things the runners' rays must not climb
constexpr double kCourseWidth = 6;

J FloorColor() { return Col(0.62, 0.72, 0.85); }
J BlockColor() { return Col(0.45, 0.5, 0.75); }

/// A trigger volume object: a box collider of `size` centred `up` above the object.
J Volume(const std::string& name, J size, double up) {
  J o = Obj(name);
  o["layer"] = kTriggerLayer;
  Add(o, J{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", V(0, up, 0)}, {"size", std::move(size)}});
  return o;
}

/// A solid block of the course that the runners stand on and sense (layer Ground).
J SolidBlock(const std::string& name, const J& color, double x, double y, double z, double sx, double sy, double sz,
             const std::string& pattern = "") {
  J o = Obj(name);
  o["layer"] = kGroundLayer;
  Pos(o, x, y, z);
  Scale(o, sx, sy, sz);
  Add(o, Mesh("Box", color, pattern));
  Add(o, J{{"type", "BoxCollider"}});
  return o;
}

J PlatformPiece() {
  J root = Obj("Platform");
  Child(root, SolidBlock("Floor", FloorColor(), 0, -0.5, 5, kCourseWidth, 1, 10, "Stripes"));
  return root;
}

/// A raised block across the course whose top is floor again: low ones are stepped up, tall
/// ones climbed.
J RaisedPiece(const std::string& name, double height, double length) {
  J root = Obj(name);
  Child(root, SolidBlock("Block", BlockColor(), 0, height / 2, length / 2, kCourseWidth, height, length));
  return root;
}

/// Two platforms with a jump between them.
J GapPiece() {
  J root = Obj("Gap");
  Child(root, SolidBlock("Near", FloorColor(), 0, -0.5, 5, kCourseWidth, 1, 10, "Stripes"));
  Child(root, SolidBlock("Far", FloorColor(), 0, -0.5, 11.6 + 5, kCourseWidth, 1, 10, "Stripes"));
  return root;
}

J ObstacleVolume(const std::string& type, J size, double up) {
  J v = Volume("Volume", std::move(size), up);
  Add(v, J{{"type", "Obstacles"}, {"obstaclesType", type}});
  return v;
}

/// A bar across the course at `height` (its centre), between two posts, `ahead` units past
/// the volume that asks for the move. The bar has no collider: the move is what clears it.
J BarPiece(const std::string& name, const std::string& type, double height, const J& color) {
  J root = Obj(name);
  Child(root, ObstacleVolume(type, V(kCourseWidth, 1.6, 0.6), 0.8));
  const double ahead = 1.2;
  Child(root, Part("Bar", "Cylinder", color, V(0, height, ahead), V(0.12, kCourseWidth / 2, 0.12)));
  root["children"].back()["transform"]["rotation"] = V(0, 0, 90);
  for (int side = -1; side <= 1; side += 2)
    Child(root, Part(side < 0 ? "PostL" : "PostR", "Box", Col(0.95, 0.95, 0.95),
                     V(side * 3.05, (height + 0.1) / 2, ahead), V(0.1, height + 0.1, 0.1)));
  return root;
}

J VaultPiece() {
  J root = Obj("VaultBlock");
  Child(root, ObstacleVolume("Vaultable", V(kCourseWidth, 1.6, 0.6), 0.8));
  Child(root, SolidBlock("Block", Col(0.65, 0.45, 0.25), 0, 0.22, 1.5, kCourseWidth, 0.44, 0.8));
  J shadow = StillShadow(kCourseWidth + 0.4, 1.6, 0.25);
  Pos(shadow, 0, 0.03, 1.5);
  Child(root, shadow);
  return root;
}

/// A pad that boosts whoever runs over it: `width` units across (2, a lane, unless given), its
/// chevrons scrolling.
J BoosterPiece(const std::string& name, const std::string& type, const J& color, double width = 2) {
  J root = Obj(name);
  Child(root, ObstacleVolume(type, V(width, 1.2, 1.6), 0.6));
  J pad = Part("Pad", "Box", color, V(0, 0.02, 0), V(width, 0.04, 1.6));
  pad["components"][0]["pattern"] = "Stripes";
  Add(pad, J{{"type", "MovingTexture"}, {"moveDirection", J::array({0.02, 0})}});
  Child(root, pad);
  return root;
}

/// A booster panel standing at the side of the course, for wall runs.
J SideBoosterPiece() {
  J root = Obj("SideBooster");
  Child(root, ObstacleVolume("SideBooster", V(1, 1.6, 2), 0.8));
  J panel = Part("Panel", "Box", Col(0.1, 0.85, 0.95), V(0, 0.8, 0), V(0.08, 1.2, 2));
  panel["components"][0]["pattern"] = "Stripes";
  Add(panel, J{{"type", "MovingTexture"}, {"moveDirection", J::array({0.02, 0})}});
  Child(root, panel);
  return root;
}

J BombPiece() {
  J root = Obj("Bomb");
  root["layer"] = kTriggerLayer;
  Add(root, J{{"type", "SphereCollider"}, {"isTrigger", true}, {"center", V(0, 0.3, 0)}, {"radius", 0.35}});
  Add(root, J{{"type", "BombHandler"}, {"layerToBlast", J::array({"Player"})}});
  Child(root, Part("Shell", "Sphere", Col(0.1, 0.1, 0.12), V(0, 0.3, 0), V(0.55, 0.55, 0.55)));
  Child(root, Part("Fuse", "Cylinder", Col(0.9, 0.3, 0.1), V(0, 0.65, 0), V(0.06, 0.1, 0.06)));
  Child(root, StillShadow(0.8, 0.8));
  J spark = Particles("Spark", Col(1, 0.8, 0.2, 1), 0, 12, 0.3, 0.8, 0.05, true);
  spark["components"][0]["playOnAwake"] = true;
  Child(root, Pos(spark, 0, 0.78, 0));
  return root;
}

/// A crate: a body 0.8 across, standing on the floor at its root. Its layer keeps the
/// runners' rays from seeing it, so runners run into it instead of stepping over it.
J CratePiece(const std::string& name, const J& color, const std::string& pattern, bool kinematic, J handler) {
  J root = Obj(name);
  root["layer"] = kIgnoreRaycastLayer;
  J body{{"type", "Rigidbody"}, {"mass", 1.0}, {"isKinematic", kinematic}};
  if (!kinematic) {
    body["useGravity"] = false;
    body["constraints"] = 2 | 4 | 8 | kFreezeRotation;  // held in place until it is hit
  }
  Add(root, body);
  Add(root, J{{"type", "BoxCollider"}, {"center", V(0, 0.4, 0)}, {"size", V(0.8, 0.8, 0.8)}});
  Add(root, std::move(handler));
  Child(root, Part("Crate", "Box", color, V(0, 0.4, 0), V(0.8, 0.8, 0.8)));
  root["children"].back()["components"][0]["pattern"] = pattern;
  // The crate flies when it is hit, so its shadow follows it over the ground.
  Child(root, ShadowObj(0.6, 0.3));
  return root;
}

J PopUpBoxPiece() {
  J root = Obj("PopUpBox");
  J v = Volume("Volume", V(kCourseWidth, 1.6, 0.6), 0.8);
  Add(v, J{{"type", "BoxUpHandler"}, {"MainObj", "PopUpBox/Box"}});
  Child(root, v);
  // Waits below the floor; its animation lifts it into the middle lane, a block to climb.
  J box = SolidBlock("Box", Col(0.95, 0.6, 0.2), 0, -0.5, 6, 2, 1, 1);
  Add(box, J{{"type", "Animator"}, {"controller", "PopUpBox"}, {"enabled", false}});
  Child(root, box);
  return root;
}

/// A ball 1.5 across waiting 20 units down the course; the release volume at the root sets it
/// rolling toward the crowd, and it blows away every runner it hits.
J RollingBallPiece() {
  J root = Obj("RollingBall");
  J release = Volume("Release", V(kCourseWidth, 2, 1), 1);
  Add(release, J{{"type", "RollingBallTriggerHandler"}, {"RollingBallHandlerRef", "RollingBall/Ball"}});
  Child(root, release);
  J ball = Obj("Ball");
  ball["layer"] = kIgnoreRaycastLayer;
  Pos(ball, 0, 0.75, 20);
  Add(ball, J{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
  Add(ball, J{{"type", "SphereCollider"}, {"radius", 0.75}});
  Add(ball, J{{"type", "RollingBallHandler"},
              {"MoveSpeed", 4.0},
              {"BallRotateSpeed", -300.0},
              {"VisibleBall", "RollingBall/Ball/Mesh"}});
  Add(ball, J{{"type", "PlayerDestroyObj"}});
  J mesh = Part("Mesh", "Sphere", Col(0.55, 0.55, 0.6), V(0, 0, 0), V(1.5, 1.5, 1.5));
  mesh["components"][0]["pattern"] = "Stripes";
  Child(ball, mesh);
  J shadow = ShadowObj(0.9, 0.35);
  shadow["components"][1]["fadeHeight"] = 6.0;
  Child(ball, shadow);
  Child(root, ball);
  return root;
}

/// A spiked block in one lane that blows away the runners running into it.
J KillBlockPiece() {
  J root = Obj("KillBlock");
  J block = Obj("Block");
  block["layer"] = kIgnoreRaycastLayer;
  Pos(block, 0, 0.5, 0);
  Add(block, J{{"type", "BoxCollider"}, {"size", V(1.2, 1, 0.6)}});
  Add(block, J{{"type", "PlayerDestroyObj"}});
  Child(block, Part("Mesh", "Box", Col(0.3, 0.3, 0.35), V(0, 0, 0), V(1.2, 1, 0.6)));
  for (int i = 0; i < 3; ++i) {
    J spike = Part("Spike" + std::to_string(i + 1), "Capsule", Col(0.85, 0.85, 0.9), V(-0.4 + 0.4 * i, 0, -0.35),
                   V(0.12, 0.12, 0.12));
    spike["transform"]["rotation"] = V(90, 0, 0);
    Child(block, spike);
  }
  Child(root, block);
  return root;
}

/// A strip of spikes across the course: a runner stepping in stops dead.
J SpikeStripPiece() {
  J root = Obj("SpikeStrip");
  J v = Volume("Volume", V(kCourseWidth, 0.6, 1.5), 0.3);
  Add(v, J{{"type", "PlayerDieTrigger"}});
  Child(root, v);
  Child(root, Part("Base", "Box", Col(0.45, 0.1, 0.1), V(0, 0.03, 0), V(kCourseWidth, 0.06, 1.5)));
  for (int i = 0; i < 6; ++i)
    Child(root, Part("Spike" + std::to_string(i + 1), "Cylinder", Col(0.85, 0.85, 0.9), V(-2.5 + i, 0.15, 0),
                     V(0.12, 0.15, 0.12)));
  return root;
}

J GlassPiece() {
  J root = Obj("Glass");
  root["layer"] = kTriggerLayer;
  Add(root, J{{"type", "BoxCollider"}, {"isTrigger", true}, {"center", V(0, 1, 0)}, {"size", V(kCourseWidth, 2, 0.2)}});
  Add(root, J{{"type", "BreakableGlass"}, {"_effect", "Glass/Shards"}, {"_renderer", "Glass/Pane"}});
  Child(root, Part("Pane", "Box", Col(0.6, 0.85, 1, 0.35), V(0, 1, 0), V(kCourseWidth, 2, 0.06)));
  J shards = Particles("Shards", Col(0.75, 0.9, 1, 0.8), 40, 0, 1.0, 3.0, 0.1, false);
  shards["components"][0]["playOnAwake"] = true;
  shards["components"][0]["gravityModifier"] = 1.0;
  shards["components"][0]["shape"] = "Sphere";
  Child(root, Pos(shards, 0, 1, 0));
  return root;
}

/// A coin: the spinning disc (its own object, so collecting it leaves the sparkle showing).
J CoinPiece() {
  J root = Obj("Coin");
  J spinner = Obj("Spinner");
  spinner["layer"] = kTriggerLayer;
  Pos(spinner, 0, 0.6, 0);
  Add(spinner, J{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 0.35}});
  Add(spinner, J{{"type", "RotateCoin"}, {"delayTime", 0.1}, {"CoinParticleEffect", "Coin/Sparkle"}});
  J disc = Part("Disc", "Cylinder", Col(1, 0.8, 0.15), V(0, 0, 0), V(0.5, 0.04, 0.5));
  disc["transform"]["rotation"] = V(90, 0, 0);
  Child(spinner, disc);
  Child(root, spinner);
  J sparkle = Particles("Sparkle", Col(1, 0.9, 0.4, 1), 14, 0, 0.5, 2.0, 0.08, false);
  sparkle["components"][0]["playOnAwake"] = true;
  sparkle["components"][0]["shape"] = "Sphere";
  Child(root, Pos(sparkle, 0, 0.6, 0));
  return root;
}

J CoinAt(const std::string& name, double x, double z) {
  J o{{"prefab", "Course/Coin"}, {"name", name}};
  Pos(o, x, 0, z);
  return o;
}

/// Five coins in a line down the middle lane, 1.5 apart.
J CoinRowPiece() {
  J root = Obj("CoinRow");
  for (int i = 0; i < 5; ++i) Child(root, CoinAt("Coin_" + std::to_string(i + 1), 0, 1.5 * i));
  return root;
}

/// Six coins in two rows across the course, shown only between the volume before them and
/// the one after them.
J CoinGroupPiece() {
  J root = Obj("CoinGroup");
  J list = J::array();
  int k = 0;
  for (double z : {3.0, 5.0})
    for (double x : {-1.5, 0.0, 1.5}) {
      const std::string name = "Coin_" + std::to_string(++k);
      Child(root, CoinAt(name, x, z));
      list.push_back("CoinGroup/" + name);
    }
  Add(root, J{{"type", "CoinsPackController"}, {"coinsList", list}});
  for (int i = 0; i < 2; ++i) {
    const bool show = i == 0;
    // Tall, so a runner jumping off a booster still passes through them.
    J v = Volume(show ? "ShowVolume" : "HideVolume", V(kCourseWidth, 8, 0.5), 4);
    Pos(v, 0, 0, show ? 0 : 9);
    // The translucent slab marks the volume in the editor view and is hidden in play.
    Add(v, Mesh("Box", show ? Col(0.2, 0.9, 0.3, 0.3) : Col(0.9, 0.3, 0.2, 0.3)));
    Add(v, J{{"type", "CoinsPackStatusTrigger"}, {"CoinsPackControllerRef", "CoinGroup"}, {"IsActivateTrigger", show}});
    Child(root, v);
  }
  return root;
}

/// A star: glowing while it waits, spinning, a burst when collected.
J StarPiece() {
  J root = Obj("Star");
  J spinner = Obj("Spinner");
  spinner["layer"] = kTriggerLayer;
  Pos(spinner, 0, 0.8, 0);
  Add(spinner, J{{"type", "SphereCollider"}, {"isTrigger", true}, {"radius", 1.4}});
  Add(spinner, J{{"type", "RotateStar"},
                 {"delayTime", 0.1},
                 {"speed", 200.0},
                 {"CoinParticleEffect", "Star/Burst"},
                 {"StartInitialEffect", "Star/Glow"}});
  for (int i = 0; i < 3; ++i) {
    J arm = Part("Arm" + std::to_string(i + 1), "Box", Col(1, 0.88, 0.15), V(0, 0, 0), V(1.3, 0.32, 0.14));
    arm["transform"]["rotation"] = V(0, 0, 60.0 * i);
    Child(spinner, arm);
  }
  Child(root, spinner);
  J glow = Particles("Glow", Col(1, 0.95, 0.5, 0.6), 0, 8, 0.8, 0.3, 0.1, true);
  glow["components"][0]["playOnAwake"] = true;
  glow["components"][0]["shape"] = "Sphere";
  glow["components"][0]["shapeRadius"] = 0.4;
  Child(root, Pos(glow, 0, 0.8, 0));
  J burst = Particles("Burst", Col(1, 0.9, 0.2, 1), 30, 0, 0.7, 3.0, 0.1, false);
  burst["components"][0]["playOnAwake"] = true;
  burst["components"][0]["shape"] = "Sphere";
  Child(root, Pos(burst, 0, 0.8, 0));
  return root;
}

/// A course-edge volume, 10 long, just inside the `side` edge (−1 left, +1 right): while a
/// crowd runner is in it the crowd cannot steer further that way.
J LimitVolume(int side) {
  J v = Volume(side < 0 ? "LeftLimit" : "RightLimit", V(0.8, 2, 10), 1);
  Pos(v, side * 3.0, 0, 5);
  Add(v, J{{"type", side < 0 ? "LeftCollideHandler" : "RightCollideHandler"}});
  return v;
}

/// A low wall along one edge, 10 long.
J EdgeWallObj(int side) {
  J w = SolidBlock(side < 0 ? "EdgeWallL" : "EdgeWallR", Col(0.92, 0.92, 0.96), side * 3.05, 0.3, 5, 0.1, 0.6, 10);
  Add(w, J{{"type", "EdgeWall"}});
  return w;
}

J LimitPiece(const std::string& name, bool left, bool right, bool walls) {
  J root = Obj(name);
  for (int side = -1; side <= 1; side += 2) {
    if ((side < 0 && !left) || (side > 0 && !right)) continue;
    Child(root, LimitVolume(side));
    if (walls) Child(root, EdgeWallObj(side));
  }
  return root;
}

/// Volumes just past both edges of a 10-unit stretch: a runner that strays off the side
/// stops and falls.
J SideFallPiece() {
  J root = Obj("SideFall");
  for (int side = -1; side <= 1; side += 2) {
    J v = Volume(side < 0 ? "FallL" : "FallR", V(0.8, 3, 10), 0);
    Pos(v, side * 3.75, 0, 5);
    Add(v, J{{"type", "SideFall"}});
    Child(root, v);
  }
  return root;
}

/// A rotating sweeper arm over one lane (its arm 2.2 long sweeps a circle about two lanes
/// wide, leaving the rest of the course free) that blows away whoever it hits.
J SweeperPiece() {
  J root = Obj("Sweeper");
  Child(root, Part("Hub", "Cylinder", Col(0.3, 0.3, 0.35), V(0, 0.3, 0), V(0.4, 0.3, 0.4)));
  J arm = Obj("Arm");
  arm["layer"] = kIgnoreRaycastLayer;
  Pos(arm, 0, 0.45, 0);
  Add(arm, J{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
  Add(arm, J{{"type", "BoxCollider"}, {"size", V(2.2, 0.25, 0.25)}});
  Add(arm, J{{"type", "Rotator"}, {"rotationSpeed", 1.5}, {"Axis", V(0, 1, 0)}, {"beginDelay", 0.0}});
  Add(arm, J{{"type", "PlayerDestroyObj"}});
  Child(arm, Part("Mesh", "Box", Col(0.9, 0.2, 0.2), V(0, 0, 0), V(2.2, 0.25, 0.25)));
  Child(root, arm);
  return root;
}

/// A block sliding back and forth between the lane 1.8 left of the piece's root and the root's
/// own, blowing away whoever it hits; the lane on the root's other side stays free.
J SliderPiece() {
  J root = Obj("Slider");
  J block = Obj("Block");
  block["layer"] = kIgnoreRaycastLayer;
  Pos(block, -1.8, 0.5, 0);
  Add(block, J{{"type", "Rigidbody"}, {"isKinematic", true}, {"useGravity", false}});
  Add(block, J{{"type", "BoxCollider"}, {"size", V(1.0, 1, 0.8)}});
  Add(block, J{{"type", "PingPongMove"}, {"duration", 1.5}, {"endPosVal", 1.8}, {"_dir", "side"}});
  Add(block, J{{"type", "PlayerDestroyObj"}});
  Child(block, Part("Mesh", "Box", Col(0.9, 0.45, 0.1), V(0, 0, 0), V(1.0, 1, 0.8)));
  Child(root, block);
  return root;
}

/// A floor stretch whose stripes scroll forward (a conveyor look).
J ConveyorPiece() {
  J root = Obj("Conveyor");
  J floor = SolidBlock("Floor", Col(0.35, 0.38, 0.45), 0, -0.5, 5, kCourseWidth, 1, 10, "Stripes");
  Add(floor, J{{"type", "MovingTexture"}, {"moveDirection", J::array({0.01, 0})}});
  Child(root, floor);
  return root;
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

/// A copy of a runner prefab under another name, with `fields` set on its PlayerScript.
J RunnerVariant(bool idle, const std::string& name, const J& fields) {
  J r = Runner(idle);
  const std::string from = r["name"].get<std::string>();
  RenamePaths(r, from, name);
  r["name"] = name;
  for (auto& c : r["components"])
    if (c["type"] == "PlayerScript")
      for (auto it = fields.begin(); it != fields.end(); ++it) c[it.key()] = it.value();
  return r;
}

void DropChild(J& o, const std::string& name) {
  J kept = J::array();
  for (auto& c : o["children"])
    if (c["name"] != name) kept.push_back(c);
  o["children"] = kept;
}

/// An enemy-coloured runner standing on the course: touching it costs the crowd.
J EnemyIdleRunner() {
  J r = RunnerVariant(true, "EnemyIdleRunner", J{{"IsEnemyPlayer", true}});
  DropChild(r, "ApproachVolume");
  DropChild(r, "AttachVolume");
  J blast = Volume("BlastVolume", V(1.0, 1.2, 1.0), 0.6);
  Add(blast, Mesh("Box", Col(1, 0.2, 0.2, 0.3)));
  Add(blast, J{{"type", "PlayerBlastTrigger"}});
  Child(r, blast);
  return r;
}

/// An idle runner with the giant model; its attach volume is larger to match.
J GiantIdleRunner() {
  J r = RunnerVariant(true, "GiantIdleRunner", J{{"IsGiantPlayer", true}});
  for (auto& c : r["children"])
    if (c["name"] == "AttachVolume") {
      c["transform"]["position"] = V(0, 1, 0);
      c["components"][0]["size"] = V(1.6, 2.4, 1.6);
    }
  for (auto& c : r["children"])
    if (c["name"] == "Shadow") c["components"][1]["radius"] = 1.3;
  return r;
}

/// A crowd runner from the start, counted as collected.
J JoinRunner() {
  J r = RunnerVariant(false, "JoinRunner", J{{"JoinWhenStart", true}});
  for (auto& c : r["children"])
    if (c["name"] == "NameLabel") c["components"][0]["text"] = "";
  return r;
}

J CheckpointPiece() {
  J root = Volume("Checkpoint", V(8, 3, 1), 1.5);
  Add(root, J{{"type", "Checkpoint"}});
  // The translucent slab marks the volume in the editor view and is hidden in play.
  J marker = Part("Marker", "Box", Col(0.2, 0.6, 1, 0.25), V(0, 1.5, 0), V(8, 3, 1));
  Add(marker, J{{"type", "MeshStatusHandler"}});
  Child(root, marker);
  for (int side = -1; side <= 1; side += 2)
    Child(root,
          Part(side < 0 ? "PostL" : "PostR", "Cylinder", Col(0.2, 0.6, 1), V(side * 3.1, 0.75, 0), V(0.1, 0.75, 0.1)));
  return root;
}

/// The finish: its volume and a gate over the line (two striped towers, a checkered arch and
/// pennants on top, a checkered strip on the floor). The gate is only drawn; nothing of it is solid.
J EndFlagPiece() {
  J root = Volume("EndFlag", V(8, 2, 1), 1);
  Add(root, J{{"type", "EndFlag"}});
  const J gold = Col(1.0, 0.78, 0.15), white = Col(0.97, 0.97, 0.97);
  J banner = Part("Banner", "Box", white, V(0, 3.3, 0), V(7.2, 0.7, 0.25));
  banner["components"][0]["pattern"] = "Checker";
  banner["components"][0]["patternScale"] = 6.0;
  Child(root, banner);
  Child(root, Part("ArchTop", "Box", gold, V(0, 3.75, 0), V(7.6, 0.2, 0.35)));
  Child(root, Part("ArchBottom", "Box", gold, V(0, 2.88, 0), V(7.6, 0.14, 0.3)));
  for (int side = -1; side <= 1; side += 2) {
    const std::string s = side < 0 ? "L" : "R";
    J post = Part("Post" + s, "Box", white, V(side * 3.45, 1.9, 0), V(0.45, 3.8, 0.45));
    post["components"][0]["pattern"] = "Stripes";
    post["components"][0]["patternScale"] = 3.0;
    Child(root, post);
    Child(root, Part("Cap" + s, "Sphere", gold, V(side * 3.45, 4.0, 0), V(0.55, 0.55, 0.55)));
    Child(root, Part("Pole" + s, "Cylinder", white, V(side * 3.45, 4.6, 0), V(0.05, 0.5, 0.05)));
    Child(root,
          Part("Pennant" + s, "Box", Col(0.95, 0.2, 0.35), V(side * 3.45 + side * 0.3, 4.9, 0), V(0.55, 0.3, 0.03)));
    Child(root, StillShadow(0.9, 0.9));
    root["children"].back()["transform"]["position"] = V(side * 3.45, 0.03, 0);
  }
  J line = Part("Line", "Box", white, V(0, 0.015, 0), V(kCourseWidth, 0.03, 0.6));
  line["components"][0]["pattern"] = "Checker";
  line["components"][0]["patternScale"] = 10.0;
  Child(root, line);
  return root;
}

// --- the world around the course ------------------------------------------------------------
// Only drawn: none of these carries a collider, so nothing the runners, the physics or the
// autopilot sense changes.

/// The sea the course stands in: a wide plane well below the platforms (a runner falling
/// off sinks through it into the ground volume under it), hazed into the sky far away.
J WorldPiece() {
  J root = Obj("World");
  J sea = Part("Sea", "Plane", Col(0.25, 0.55, 0.75), V(0, -5, 0), V(90, 1, 160));
  sea["components"][0]["pattern"] = "Stripes";
  sea["components"][0]["patternScale"] = 160.0;
  Add(sea, J{{"type", "MovingTexture"}, {"moveDirection", J::array({0.0005, 0})}});
  Child(root, sea);
  return root;
}

/// An island beside the course: a rocky stack out of the sea with a grass top, trees on it.
/// `tall` stretches the stack, `trees` says how many trees stand on it (0..3).
J IslandPiece(const std::string& name, double across, double tall, int trees, const J& grass) {
  J root = Obj(name);
  const J rock = Col(0.55, 0.47, 0.4), trunk = Col(0.45, 0.3, 0.18);
  Child(root, Part("Rock", "Cylinder", rock, V(0, -5 + tall / 2, 0), V(across * 0.8, tall / 2, across * 0.8)));
  Child(root, Part("Grass", "Cylinder", grass, V(0, tall - 5 + 0.15, 0), V(across, 0.15, across)));
  const double spots[3][2] = {{0, 0}, {-0.25, 0.2}, {0.25, -0.2}};
  for (int t = 0; t < trees; ++t) {
    const double x = spots[t][0] * across, z = spots[t][1] * across, y = tall - 5 + 0.3;
    const double h = 1.2 + 0.4 * t;
    Child(root, Part("Trunk" + std::to_string(t), "Cylinder", trunk, V(x, y + h / 2, z), V(0.25, h / 2, 0.25)));
    Child(root, Part("Crown" + std::to_string(t), "Sphere", Col(0.2, 0.55 + 0.08 * t, 0.25), V(x, y + h + 0.5, z),
                     V(1.5, 1.4, 1.5)));
  }
  return root;
}

/// A pillar under the course, from the sea up to just below the platforms.
J PillarPiece() {
  J root = Obj("Pillar");
  Child(root, Part("Shaft", "Cylinder", Col(0.5, 0.56, 0.72), V(0, -2.8, 0), V(1.2, 2.4, 1.2)));
  Child(root, Part("Ring", "Cylinder", Col(0.42, 0.47, 0.62), V(0, -4.8, 0), V(1.6, 0.3, 1.6)));
  return root;
}

void WriteCourse(const fs::path& res) {
  const fs::path dir = res / "Course";
  auto put = [&](const J& piece) { Write(dir / (piece["name"].get<std::string>() + ".json"), piece); };
  put(PlatformPiece());
  put(RaisedPiece("Ledge", 0.3, 6));
  put(RaisedPiece("Wall", 1.6, 4));
  put(GapPiece());
  put(ConveyorPiece());
  put(BarPiece("JumpOverBar", "JumpOver", 0.4, Col(1, 0.55, 0.1)));
  put(BarPiece("SlideBar", "GoUnder", 1.2, Col(0.9, 0.2, 0.25)));
  put(VaultPiece());
  put(BoosterPiece("Booster", "Booster", Col(1, 0.85, 0.1)));
  put(SideBoosterPiece());
  // The launch pad spans the course, so the whole crowd takes off together.
  put(BoosterPiece("SuperBooster", "SuperBooster", Col(0.95, 0.2, 0.75), kCourseWidth));
  put(BoosterPiece("LowBooster", "LowBooster", Col(0.3, 0.9, 0.35)));
  put(BombPiece());
  put(CratePiece("BlastBox", Col(0.7, 0.5, 0.28), "Checker", true, J{{"type", "Box_Blast_Handler"}}));
  put(CratePiece("DestroyBox", Col(0.85, 0.15, 0.12), "Stripes", false, J{{"type", "Box_Destroy_Handler"}}));
  put(PopUpBoxPiece());
  put(RollingBallPiece());
  put(KillBlockPiece());
  put(SpikeStripPiece());
  put(SweeperPiece());
  put(SliderPiece());
  put(GlassPiece());
  put(CoinPiece());
  put(CoinRowPiece());
  put(CoinGroupPiece());
  put(StarPiece());
  put(LimitPiece("SideLimits", true, true, true));
  put(SideFallPiece());
  put(EnemyIdleRunner());
  put(GiantIdleRunner());
  put(JoinRunner());
  put(CheckpointPiece());
  put(EndFlagPiece());
  put(WorldPiece());
  put(IslandPiece("IslandSmall", 4, 3, 1, Col(0.45, 0.75, 0.35)));
  put(IslandPiece("IslandWide", 7, 2, 3, Col(0.5, 0.8, 0.4)));
  put(IslandPiece("IslandTall", 5, 6, 2, Col(0.4, 0.7, 0.35)));
  put(PillarPiece());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: gen_content <content folder>\n");
    return 2;
  }
  const fs::path root = argv[1];
  const fs::path res = root / "resources";
  Write(res / "Runners" / "Runner.json", Runner(false));
  Write(res / "Runners" / "IdleRunner.json", Runner(true));
  for (int i = 0; i < 18; ++i)
    Write(res / "Characters" / ("Character_" + std::to_string(i) + ".json"),
          CharacterModel("Character_" + std::to_string(i), kCharacters[size_t(i)], 1000 * i));
  // Enemy runners and race rivals wear colours far from any orange (the first character's,
  // the crowd's at the start): the level picks the look least like the crowd's own shirt.
  const Palette enemy{"Enemy", {0.45, 0.12, 0.80}, {0.18, 0.05, 0.30}, {0.95, 0.75, 0.65}, {0.1, 0.02, 0.15}};
  const Palette enemyDark{"EnemyDark", {0.12, 0.12, 0.14}, {0.05, 0.05, 0.06}, {0.85, 0.70, 0.60}, {0.8, 0.1, 0.1}};
  Write(res / "Characters" / "EnemyModel.json", CharacterModel("EnemyModel", enemy, 0));
  Write(res / "Characters" / "EnemyModelDark.json", CharacterModel("EnemyModelDark", enemyDark, 0));
  const std::array<Palette, 4> rivals = {{
      {"RivalBlue", {0.10, 0.35, 0.95}, {0.95, 0.95, 0.95}, {0.96, 0.80, 0.66}, {0.10, 0.08, 0.05}},
      {"RivalGreen", {0.10, 0.75, 0.30}, {0.10, 0.25, 0.12}, {0.78, 0.57, 0.42}, {0.05, 0.05, 0.05}},
      {"RivalPink", {0.95, 0.25, 0.70}, {0.25, 0.10, 0.35}, {0.96, 0.80, 0.66}, {0.95, 0.85, 0.40}},
      {"RivalCyan", {0.00, 0.80, 0.85}, {0.05, 0.20, 0.40}, {0.70, 0.50, 0.35}, {0.95, 0.95, 0.95}},
  }};
  for (size_t i = 0; i < rivals.size(); ++i)
    Write(res / "Characters" / ("Rival_" + std::to_string(i) + ".json"),
          CharacterModel("Rival_" + std::to_string(i), rivals[i], 0));
  const Palette giant{"Giant", {0.35, 0.55, 0.25}, {0.30, 0.20, 0.12}, {0.55, 0.75, 0.45}, {0.1, 0.1, 0.1}};
  const Palette giantEnd{"GiantEnd", {0.50, 0.10, 0.10}, {0.15, 0.12, 0.10}, {0.60, 0.45, 0.35}, {0.9, 0.9, 0.9}};
  Write(res / "Characters" / "Giant.json", GiantModel("Giant", giant));
  Write(res / "Characters" / "GiantEnd.json", GiantModel("GiantEnd", giantEnd));
  Write(res / "Effects" / "PlayerBlast.json", BlastEffect());
  Write(res / "Effects" / "BombBlast.json", BombBlastEffect());
  Write(res / "Effects" / "SwipeUpTrigger.json", SwipeVolume("SwipeUpTrigger", true));
  Write(res / "Effects" / "SwipeDownTrigger.json", SwipeVolume("SwipeDownTrigger", false));
  const auto plans = levels::Plans();
  for (const auto& p : plans) Write(res / "New levels" / ("Level_" + std::to_string(p.n) + ".json"), levels::Level(p));
  Write(root / "scenes" / "InGameFinal.json", GameScene(plans));
  WriteCourse(res);
  WriteShopContent(res);
  WriteMenuContent(root);
  Write(res / "UI" / "SettingsPage.json", gen::SettingsPagePrefab());
  Write(root / "scenes" / "LoadingScene.json", gen::LoadingScene());
  levels::WritePrefabs(res.string(), EnemyIdleRunner());
  return 0;
}
