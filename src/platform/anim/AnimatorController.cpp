/*
 * Turns controller JSON into a state machine in which states, parameters and object paths refer to
 * each other by index, and keeps the loaded results in a cache shared by all callers. Load checks
 * the name, looks in the cache, and otherwise has FromJson run a ControllerReader over the parsed
 * file. The reader goes in dependency order: parameters, state names, state contents, default
 * state, any-state transitions, and last the binding tables derived from the clips. It relies on
 * ReadContext::Fail not returning, so a faulty file leaves by exception and is not cached. The
 * Find methods are linear searches that serve both the reader and the animators, with -1 for no
 * match.
 */
#include "platform/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>

#include "platform/anim/AnimContentRoot.h"
#include "platform/anim/AnimJson.h"

namespace fr {
const char* AnimParameterTypeName(AnimParameterType t) {
  switch (t) {
    case AnimParameterType::Bool:
      return "bool";
    case AnimParameterType::Int:
      return "int";
    case AnimParameterType::Float:
      return "float";
    case AnimParameterType::Trigger:
      return "trigger";
  }
  // Reached only by a value outside the enum.
  return "?";
}

namespace {

// Keyed by file path. The map is made on first use, so it does not depend on the order in which
// static objects are set up.
std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>>& Cache() {
  static std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> cache;
  return cache;
}

// Strips spaces and tabs only, and returns a view into the caller's text, which must outlive it.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

/// Reads everything of one controller file; the result is only published when all of it is good.
class ControllerReader {
 public:
  // Both arguments are kept as references, so the controller and the file string must outlive the
  // reader.
  ControllerReader(AnimatorController& c, const std::string& file) : c_(c), file_(file) {}

  void Read(const nlohmann::json& j) {
    ReadContext ctx = At("");
    animjson::CheckObject(j, ctx, {"defaultState", "unscaledTime", "parameters", "states", "anyState"});
    animjson::Optional(j, "unscaledTime", ctx,
                       [&](const nlohmann::json& v) { c_.unscaledTime = animjson::Boolean(v, ctx); });
    // Parameters come before the states because speed parameters and conditions look them up by
    // name and store the index.
    animjson::Optional(j, "parameters", ctx, [&](const nlohmann::json& v) { ReadParameters(v, ctx); });

    ctx.field = "states";
    auto states = j.find("states");
    if (states == j.end()) ctx.Fail("missing");
    if (!states->is_object() || states->empty()) ctx.Fail("expected an object of states by name");
    // A first pass creates every state with just its name, so that a transition can point to a
    // state further down the file.
    for (const auto& item : states->items()) {
      AnimatorState s;
      s.name = item.key();
      if (s.name.empty()) ctx.Fail("a state needs a name");
      c_.states.push_back(std::move(s));
    }
    // The list no longer grows in this pass, which keeps the reference handed to ReadState valid.
    for (const auto& item : states->items()) ReadState(c_.states[size_t(c_.FindState(item.key()))], item.value());

    ctx.field = "defaultState";
    auto def = j.find("defaultState");
    if (def == j.end()) ctx.Fail("missing");
    const std::string defName = animjson::String(*def, ctx);
    c_.defaultState = c_.FindState(defName);
    if (c_.defaultState < 0) ctx.Fail("no state named '" + defName + "'");

    animjson::Optional(j, "anyState", ctx, [&](const nlohmann::json& v) {
      if (!v.is_array()) ctx.Fail("expected an array of transitions");
      for (size_t i = 0; i < v.size(); ++i)
        c_.anyState.push_back(ReadTransition(v[i], "anyState[" + std::to_string(i) + "]", true));
    });
    // Has to be last, as it reads the clip of every state.
    BuildBindings();
  }

 private:
  ReadContext At(std::string objectPath, std::string field = {}) const {
    ReadContext ctx;
    ctx.file = file_;
    ctx.objectPath = std::move(objectPath);
    ctx.field = std::move(field);
    return ctx;
  }

  // Accepts a short form, "Speed": "float", and a long one, {"type": "float", "default": 1}. Each
  // parameter gets its own context so that an error names it.
  void ReadParameters(const nlohmann::json& v, ReadContext& ctx) {
    if (!v.is_object()) ctx.Fail("expected an object of parameters by name");
    for (const auto& item : v.items()) {
      ReadContext pc = At("parameters/" + item.key());
      AnimatorParameter p;
      p.name = item.key();
      if (p.name.empty()) pc.Fail("a parameter needs a name");
      p.id = AnimParameterHash(p.name);
      // Points into the JSON being read; null means no default was given and the member's initial
      // value stays.
      const nlohmann::json* def = nullptr;
      std::string type;
      if (item.value().is_string()) {
        type = item.value().get<std::string>();
      } else {
        animjson::CheckObject(item.value(), pc, {"type", "default"});
        pc.field = "type";
        if (!item.value().contains("type")) pc.Fail("missing");
        type = animjson::String(item.value()["type"], pc);
        if (item.value().contains("default")) def = &item.value()["default"];
      }
      pc.field = "type";
      if (type == "bool")
        p.type = AnimParameterType::Bool;
      else if (type == "int")
        p.type = AnimParameterType::Int;
      else if (type == "float")
        p.type = AnimParameterType::Float;
      else if (type == "trigger")
        p.type = AnimParameterType::Trigger;
      else
        pc.Fail("expected bool, int, float or trigger, got '" + type + "'");
      if (def) {
        pc.field = "default";
        switch (p.type) {
          case AnimParameterType::Bool:
            p.defaultBool = animjson::Boolean(*def, pc);
            break;
          case AnimParameterType::Int:
            // Tested first so that a number written with a fraction, even 2.0, is refused rather
            // than converted.
            if (!def->is_number_integer()) pc.Fail("expected an integer");
            p.defaultInt = detail::ReadInt(*def, pc);
            break;
          case AnimParameterType::Float:
            p.defaultFloat = animjson::Number(*def, pc);
            break;
          case AnimParameterType::Trigger:
            pc.Fail("a trigger starts unset; it takes no default");
        }
      }
      // Setters and getters find a parameter by its id alone, so of two with equal ids the second
      // could not be reached. This covers both clashing hashes and a repeated name.
      for (const auto& other : c_.parameters)
        if (other.id == p.id) pc.Fail("its id collides with parameter '" + other.name + "'; rename one");
      c_.parameters.push_back(std::move(p));
    }
  }

  // Fills a state whose name is already set. The clip comes first because the state takes its loop
  // flag from it.
  void ReadState(AnimatorState& s, const nlohmann::json& v) {
    const std::string path = "states/" + s.name;
    ReadContext ctx = At(path);
    animjson::CheckObject(v, ctx, {"clip", "speed", "loop", "speedParameter", "interruptible", "transitions"});
    ctx.field = "clip";
    // A state without a clip gets an empty one, so the animator can use `clip` without a null
    // test. Its length of 1 makes normalised time equal to seconds at rate 1: an exit time of 0.5
    // comes after half a second.
    if (auto clip = v.find("clip"); clip == v.end() || clip->is_null()) {
      AnimationClip empty;
      empty.name = c_.name + "/" + s.name;
      empty.length = 1;
      s.clip = std::make_shared<const AnimationClip>(std::move(empty));
    } else if (clip->is_object()) {
      // A clip written inside the state belongs to this controller alone and does not go through
      // the clip cache. It is named after the controller and the state, and its errors point below
      // this state's "clip".
      s.clip = std::make_shared<const AnimationClip>(
          AnimationClip::FromJson(*clip, c_.name + "/" + s.name, file_, path + "/clip"));
    } else {
      const std::string clipName = animjson::String(*clip, ctx);
      if (!AnimContentRoot::IsValidName(clipName)) ctx.Fail("'" + clipName + "' is not a usable clip name");
      // Checked here so that the error names the controller file and the state that asked for the
      // clip, not just the clip's path.
      if (!std::filesystem::exists(AnimationClip::FilePath(clipName)))
        ctx.Fail("no clip '" + clipName + "' (" + AnimationClip::FilePath(clipName) + ")");
      s.clip = AnimationClip::Load(clipName);  // a broken clip file reports itself
    }
    // The clip's own flag is the default and the state's "loop" overrides it. The override is
    // stored in the state because the clip may be shared with other controllers.
    s.loop = s.clip->loop;
    animjson::Optional(v, "loop", ctx, [&](const nlohmann::json& x) { s.loop = animjson::Boolean(x, ctx); });
    animjson::Optional(v, "speed", ctx, [&](const nlohmann::json& x) {
      s.speed = animjson::Number(x, ctx);
      // Event firing and exit times compare the time before and after a step and count on it not
      // going backwards.
      if (s.speed < 0) ctx.Fail("a state plays forward: speed 0 or more");
    });
    animjson::Optional(v, "speedParameter", ctx, [&](const nlohmann::json& x) {
      const std::string n = animjson::String(x, ctx);
      // Stored as an index, which fits each animator's value list because that list has the order
      // of `parameters`.
      s.speedParameter = c_.FindParameter(n);
      if (s.speedParameter < 0) ctx.Fail("unknown parameter '" + n + "'");
      if (c_.parameters[size_t(s.speedParameter)].type != AnimParameterType::Float)
        ctx.Fail("parameter '" + n + "' is not a float");
    });
    animjson::Optional(v, "interruptible", ctx,
                       [&](const nlohmann::json& x) { s.interruptible = animjson::Boolean(x, ctx); });
    animjson::Optional(v, "transitions", ctx, [&](const nlohmann::json& x) {
      if (!x.is_array()) ctx.Fail("expected an array of transitions");
      // File order is kept and matters: the animator takes the first transition that applies.
      for (size_t i = 0; i < x.size(); ++i)
        s.transitions.push_back(ReadTransition(x[i], path + "/transitions[" + std::to_string(i) + "]", false));
    });
  }

  // Reads one transition, either a state's own or an any-state one. All state names must be known
  // by now, since `to` is stored as an index.
  AnimatorTransition ReadTransition(const nlohmann::json& v, const std::string& path, bool fromAnyState) {
    ReadContext ctx = At(path);
    animjson::CheckObject(v, ctx, {"to", "conditions", "exitTime", "hasExitTime", "duration", "canTransitionToSelf"});
    AnimatorTransition t;
    ctx.field = "to";
    if (!v.contains("to")) ctx.Fail("missing");
    const std::string to = animjson::String(v["to"], ctx);
    t.to = c_.FindState(to);
    if (t.to < 0) ctx.Fail("no state named '" + to + "'");
    animjson::Optional(v, "hasExitTime", ctx,
                       [&](const nlohmann::json& x) { t.hasExitTime = animjson::Boolean(x, ctx); });
    animjson::Optional(v, "exitTime", ctx, [&](const nlohmann::json& x) {
      t.exitTime = animjson::Number(x, ctx);
      if (t.exitTime < 0) ctx.Fail("the exit time is a normalised time, 0 or more");
      // Giving an exit time switches it on by itself. As "exitTime" is read after "hasExitTime",
      // it wins even over an explicit false.
      t.hasExitTime = true;
    });
    // The animator tests any-state transitions by their conditions only, so an exit time there
    // would have no effect.
    if (t.hasExitTime && fromAnyState) {
      ctx.field = "exitTime";
      ctx.Fail("any-state transitions have no exit time");
    }
    animjson::Optional(v, "duration", ctx, [&](const nlohmann::json& x) {
      t.duration = animjson::Number(x, ctx);
      if (t.duration < 0) ctx.Fail("a cross-fade lasts 0 seconds or more");
    });
    animjson::Optional(v, "canTransitionToSelf", ctx,
                       [&](const nlohmann::json& x) { t.canTransitionToSelf = animjson::Boolean(x, ctx); });
    animjson::Optional(v, "conditions", ctx, [&](const nlohmann::json& list) {
      if (!list.is_array()) ctx.Fail("expected an array of conditions");
      for (size_t i = 0; i < list.size(); ++i) {
        // Set for each entry so that an error names the one at fault, such as conditions[1].
        ctx.field = "conditions[" + std::to_string(i) + "]";
        t.conditions.push_back(ReadCondition(list[i], ctx));
      }
    });
    // An empty condition list counts as met, so without an exit time such a transition would be
    // taken on the state's first step.
    if (t.conditions.empty() && !t.hasExitTime) {
      ctx.field = "conditions";
      ctx.Fail("a transition needs a condition or an exit time");
    }
    return t;
  }

  // "Grounded", "!Grounded", "AnimationID == 3", "Speed > 0.5", or
  // {"param": "End Game", "op": "==", "value": 1} for names holding operator characters.
  AnimatorCondition ReadCondition(const nlohmann::json& v, ReadContext& ctx) {
    // Both written forms are reduced to a name, an operator and an optional value, which the
    // second half checks against the parameter's kind. An empty operator means the bare name.
    std::string name, op;
    const nlohmann::json* value = nullptr;
    // Declared out here because `value` may point to it until the end of the method.
    nlohmann::json parsedValue;
    if (v.is_string()) {
      const std::string& text = v.get_ref<const std::string&>();
      std::string_view s = Trim(text);
      if (!s.empty() && s.front() == '!') {
        name = std::string(Trim(s.substr(1)));
        op = "!";
      } else {
        size_t at = std::string_view::npos, len = 0;
        // The two-character operators are tried first, and the first one found anywhere in the
        // text is used. "AnimationID == 3" splits at position 12 into "AnimationID" and "3". There
        // is no ">=": "Speed >= 1" splits at ">" and fails on the rest, "= 1".
        for (std::string_view candidate : {"==", "!=", ">", "<"}) {
          const size_t p = s.find(candidate);
          if (p != std::string_view::npos) {
            at = p;
            len = candidate.size();
            break;
          }
        }
        if (at == std::string_view::npos) {
          name = std::string(s);
        } else {
          name = std::string(Trim(s.substr(0, at)));
          op = std::string(s.substr(at, len));
          const std::string rhs(Trim(s.substr(at + len)));
          // With exceptions turned off, bad text gives a discarded value, so the error can be
          // reported in this file's own terms.
          parsedValue = nlohmann::json::parse(rhs, nullptr, false);
          if (parsedValue.is_discarded() || !(parsedValue.is_number() || parsedValue.is_boolean()))
            ctx.Fail("'" + rhs + "' is not a number or true/false");
          value = &parsedValue;
        }
      }
    } else if (v.is_object()) {
      animjson::CheckObject(v, ctx, {"param", "op", "value"});
      if (!v.contains("param") || !v["param"].is_string()) ctx.Fail("a condition object needs \"param\"");
      name = v["param"].get<std::string>();
      if (v.contains("op")) {
        if (!v["op"].is_string()) ctx.Fail("\"op\" is one of ==, !=, >, <");
        op = v["op"].get<std::string>();
      }
      if (v.contains("value")) value = &v["value"];
    } else {
      ctx.Fail("expected a condition like \"Grounded\", \"!Grounded\" or \"AnimationID == 3\"");
    }

    AnimatorCondition c;
    c.parameter = c_.FindParameter(name);
    if (c.parameter < 0) ctx.Fail("unknown parameter '" + name + "'");
    const AnimatorParameter& p = c_.parameters[size_t(c.parameter)];
    // These two checks let the cases below use `value` without a null test whenever the operator
    // is a comparison.
    if (!op.empty() && op != "!" && !value) ctx.Fail("'" + op + "' needs a value");
    if (op.empty() && value) ctx.Fail("a value needs an operator");
    auto wrong = [&]() {
      ctx.Fail("'" + op + "' does not apply to " + AnimParameterTypeName(p.type) + " parameter '" + name + "'");
    };
    switch (p.type) {
      case AnimParameterType::Trigger:
        // A trigger can only be tested for being set, by its bare name.
        if (!op.empty()) wrong();
        c.mode = AnimatorCondition::Mode::If;
        break;
      case AnimParameterType::Bool:
        if (op.empty())
          c.mode = AnimatorCondition::Mode::If;
        else if (op == "!")
          c.mode = AnimatorCondition::Mode::IfNot;
        else if (op == "==" || op == "!=") {
          if (!value->is_boolean()) ctx.Fail("compare a bool with true or false");
          // Comparisons are folded into If and IfNot. "Grounded == false" gives IfNot; "Grounded
          // != false" finds both sides false and so equal, which gives If.
          const bool want = value->get<bool>() == (op == "==");
          c.mode = want ? AnimatorCondition::Mode::If : AnimatorCondition::Mode::IfNot;
        } else
          wrong();
        break;
      case AnimParameterType::Int:
        if (op.empty() || op == "!") ctx.Fail("an int condition needs ==, !=, > or < and a value");
        if (!value->is_number_integer()) ctx.Fail("compare an int with a whole number");
        // Int and float conditions share the one float threshold; the animator turns it back into
        // an int for the equality tests.
        c.threshold = float(detail::ReadInt(*value, ctx));
        if (op == "==")
          c.mode = AnimatorCondition::Mode::Equals;
        else if (op == "!=")
          c.mode = AnimatorCondition::Mode::NotEquals;
        else if (op == ">")
          c.mode = AnimatorCondition::Mode::Greater;
        else if (op == "<")
          c.mode = AnimatorCondition::Mode::Less;
        else
          wrong();
        break;
      case AnimParameterType::Float:
        // Floats have no equality test, and a bare name or "!" is refused here too.
        if (op != ">" && op != "<") ctx.Fail("a float condition needs > or < and a value");
        if (!value->is_number()) ctx.Fail("compare a float with a number");
        c.threshold = detail::ReadNumber(*value, ctx);
        c.mode = op == ">" ? AnimatorCondition::Mode::Greater : AnimatorCondition::Mode::Less;
        break;
    }
    return c;
  }

  // Gives every distinct object path one index, in order of first use over all states, and notes
  // for each track which index it drives. Tracks on "A", "B", "A" give the paths A, B and the
  // indices 0, 1, 0.
  void BuildBindings() {
    for (auto& s : c_.states) {
      for (const auto& track : s.clip->tracks) {
        auto it = std::find(c_.bindingPaths.begin(), c_.bindingPaths.end(), track.path);
        if (it == c_.bindingPaths.end()) it = c_.bindingPaths.insert(c_.bindingPaths.end(), track.path);
        s.trackBinding.push_back(int(it - c_.bindingPaths.begin()));
      }
    }
    // A second pass, because each mask list needs an entry for every path, including those first
    // met in later states. Tracks on PositionX and RotationZ of one object set bits 0 and 5,
    // making 33; a mask of 0 means the state leaves that object alone.
    for (auto& s : c_.states) {
      s.bindingMask.assign(c_.bindingPaths.size(), 0);
      for (size_t i = 0; i < s.clip->tracks.size(); ++i)
        s.bindingMask[size_t(s.trackBinding[i])] |= uint16_t(1u << int(s.clip->tracks[i].property));
    }
  }

  AnimatorController& c_;
  const std::string& file_;
};

}  // namespace

// The id is enough here because the reader refuses two parameters with the same one.
int AnimatorController::FindParameter(int id) const {
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id) return int(i);
  return -1;
}

// The name is compared as well, so an unknown name whose hash happens to equal a parameter's id is
// not taken for it. The id test comes first as the cheaper one.
int AnimatorController::FindParameter(std::string_view parameterName) const {
  const int id = AnimParameterHash(parameterName);
  for (size_t i = 0; i < parameters.size(); ++i)
    if (parameters[i].id == id && parameters[i].name == parameterName) return int(i);
  return -1;
}

int AnimatorController::FindState(std::string_view stateName) const {
  for (size_t i = 0; i < states.size(); ++i)
    if (states[i].name == stateName) return int(i);
  return -1;
}

// Builds a controller without touching the cache, so each call returns a separate object.
std::shared_ptr<const AnimatorController> AnimatorController::FromJson(const nlohmann::json& j,
                                                                       std::string controllerName,
                                                                       const std::string& file) {
  auto c = std::make_shared<AnimatorController>();
  c->name = std::move(controllerName);
  c->file = file;
  // The reader is given the controller's own copy of the file name, which lives as long as the
  // controller it fills.
  ControllerReader(*c, c->file).Read(j);
  return c;
}

std::string AnimatorController::FilePath(std::string_view controllerName) {
  return AnimContentRoot::AnimFile(controllerName, ".controller.json");
}

bool AnimatorController::Exists(std::string_view controllerName) {
  if (!AnimContentRoot::IsValidName(controllerName)) return false;
  std::error_code ec;
  // The error_code form makes a failed file query come back as false instead of an exception. Only
  // presence is tested: Load can still throw on the contents.
  return std::filesystem::is_regular_file(FilePath(controllerName), ec);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(std::string_view controllerName) {
  if (!AnimContentRoot::IsValidName(controllerName))
    throw ContentError(AnimContentRoot::AnimFile("", ""), "", "",
                       "'" + std::string(controllerName) + "' is not a usable controller name");
  // The name has been checked by now, before any path is built from it for reading.
  const std::string file = FilePath(controllerName);
  auto& cache = Cache();
  if (auto it = cache.find(file); it != cache.end()) return it->second;
  auto c = FromJson(animjson::ReadFile(file), std::string(controllerName), file);
  // Added only after the whole file was read, so a failed load leaves no entry and the next call
  // reads the file again.
  cache.emplace(file, c);
  return c;
}

// Clips go too, or reloaded controllers would pick up the old ones. Animators keep the controller
// they hold; a later Load returns a new object, which SetController treats as a different
// controller even under the same name.
void AnimatorController::ClearCache() {
  Cache().clear();
  AnimationClip::ClearCache();
}

// Returns true the first time an id is asked about and records it. The list belongs to the
// controller object, so a controller loaded anew after ClearCache warns again.
bool AnimatorController::FirstWarning(int id) const {
  if (std::find(warned_.begin(), warned_.end(), id) != warned_.end()) return false;
  warned_.push_back(id);
  return true;
}

}  // namespace fr
