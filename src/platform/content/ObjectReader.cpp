/*
 * Turns parsed JSON into detached object trees in two passes. ReadObject walks down the file,
 * creates each object or clones its prefab, applies the object's keys, then its components, then
 * its children; references met on the way wait in pending_. Resolve runs once the top objects are
 * complete, so a reference may point to an object that comes later in the file. Prefabs and
 * resources come from Resources, which uses a separate reader per file, so the pending lists of
 * nested files do not mix.
 */
#include "platform/content/ObjectReader.h"

#include <algorithm>
#include <cmath>
#include <set>

#include "platform/content/Resources.h"
#include "platform/core/Engine.h"
#include "platform/core/Transform.h"

namespace fr {

namespace {
const std::set<std::string, std::less<>> kObjectKeys = {"name",      "tag",        "layer",    "active",
                                                        "transform", "components", "children", "prefab"};
const std::set<std::string, std::less<>> kTransformKeys = {"position", "rotation", "scale"};

std::string Join(const std::string& parent, const std::string& name) {
  return parent.empty() ? name : parent + "/" + name;
}

/// Levels of objects in `o`'s tree, `o` itself included (templates are already bounded).
int TreeDepth(const GameObject& o) {
  int deepest = 0;
  for (const auto& child : o.children()) deepest = std::max(deepest, TreeDepth(*child));
  return deepest + 1;
}

float MaxAbs(const Vec3& v) { return std::max({std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)}); }

/// `o` placed under `parent`: its own scale and offset added to the path's.
ObjectReader::Placement PlaceUnder(const ObjectReader::Placement& parent, const Transform& t) {
  // Both numbers are upper bounds. Rotation can be left out because it does not change a length,
  // and the largest axis factor stands for all three. Under a parent of scale 2 and reach 10, an
  // object at (3, 4, 0) with scale (1, -5, 2) gets scale 2 * 5 = 10 and reach 10 + 2 * 5 = 20; its
  // own scale affects only what lies below it.
  return {parent.scale * MaxAbs(t.localScale), parent.reach + parent.scale * glm::length(t.localPosition)};
}

bool InBounds(const ObjectReader::Placement& p) {
  return p.scale <= detail::kContentNumberLimit && p.reach <= detail::kContentNumberLimit;
}

/// True when every object of `o`'s tree, placed under `at`, stays within the bounds.
bool TreeInBounds(const GameObject& o, const ObjectReader::Placement& at) {
  // `at` is the placement of `o` itself, which the caller has already checked; only what hangs
  // below it is tested here.
  for (const auto& child : o.children()) {
    const ObjectReader::Placement here = PlaceUnder(at, child->transform());
    if (!InBounds(here) || !TreeInBounds(*child, here)) return false;
  }
  return true;
}
}  // namespace

std::vector<std::unique_ptr<GameObject>> ObjectReader::ReadAll(const nlohmann::json& objects) {
  ReadContext ctx{file_, "", "objects", nullptr};
  if (!objects.is_array()) ctx.Fail("expected an array of objects");
  std::vector<std::unique_ptr<GameObject>> tops;
  for (const auto& j : objects) tops.push_back(ReadObject(j, "", 1, {}));
  Resolve(tops);
  return tops;
}

std::unique_ptr<GameObject> ObjectReader::ReadOne(const nlohmann::json& object) {
  std::vector<std::unique_ptr<GameObject>> tops;
  tops.push_back(ReadObject(object, "", 1, {}));
  Resolve(tops);
  return std::move(tops.front());
}

// Writes only the keys present in `j`, so a prefab copy keeps the template's value for the rest,
// down to the single parts of the transform: an override with just a position leaves rotation and
// scale as they were.
void ObjectReader::ApplyObjectKeys(GameObject& o, const nlohmann::json& j, const std::string& path, bool isPrefabCopy) {
  ReadContext ctx{file_, path, "", &pending_};
  if (j.contains("tag")) {
    ctx.field = "tag";
    FieldCodec<std::string>::Read(j["tag"], o.tag, ctx);
  }
  if (j.contains("layer")) {
    ctx.field = "layer";
    FieldCodec<int>::Read(j["layer"], o.layer, ctx);
    if (o.layer < 0 || o.layer > 31) ctx.Fail("layer must be 0..31");
  }
  if (j.contains("active")) {
    ctx.field = "active";
    bool active = true;
    FieldCodec<bool>::Read(j["active"], active, ctx);
    o.SetActive(active);  // detached: no lifecycle
  }
  if (j.contains("transform")) {
    ctx.field = "transform";
    const auto& t = j["transform"];
    if (!t.is_object()) ctx.Fail("expected an object with position, rotation, scale");
    for (auto it = t.begin(); it != t.end(); ++it)
      if (!kTransformKeys.count(it.key())) {
        ctx.field = "transform." + it.key();
        ctx.Fail("unknown transform key");
      }
    Transform& tr = o.transform();
    if (t.contains("position")) {
      ctx.field = "transform.position";
      FieldCodec<Vec3>::Read(t["position"], tr.localPosition, ctx);
    }
    if (t.contains("rotation")) {
      ctx.field = "transform.rotation";
      FieldCodec<Quat>::Read(t["rotation"], tr.localRotation, ctx);
    }
    if (t.contains("scale")) {
      ctx.field = "transform.scale";
      FieldCodec<Vec3>::Read(t["scale"], tr.localScale, ctx);
    }
  }
  (void)isPrefabCopy;
}

void ObjectReader::ReadComponentFields(Component& c, const TypeInfo& info, const nlohmann::json& j,
                                       const std::string& path, const std::string& fieldPrefix) {
  ReadContext ctx{file_, path, "", &pending_};
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    if (key == "type") continue;
    ctx.field = fieldPrefix + key;
    if (key == "enabled") {
      bool on = true;
      FieldCodec<bool>::Read(it.value(), on, ctx);
      c.SetEnabled(on);  // detached: no lifecycle
      continue;
    }
    const FieldInfo* f = info.FindField(key);
    if (!f) ctx.Fail("unknown field of " + info.name);
    f->read(c, it.value(), ctx);
  }
}

std::unique_ptr<GameObject> ObjectReader::ReadObject(const nlohmann::json& j, const std::string& parentPath, int depth,
                                                     Placement parent) {
  ReadContext ctx{file_, parentPath, "", &pending_};
  // Tested before anything is created, so the recursion over the JSON itself stops at the limit.
  // ctx still names the parent, whose children are at fault.
  if (depth > kMaxDepth) {
    ctx.field = "children";
    ctx.Fail("objects nest deeper than " + std::to_string(kMaxDepth) + " levels");
  }
  if (!j.is_object()) ctx.Fail("expected an object, got " + std::string(j.type_name()));
  std::string name = "GameObject";
  if (j.contains("name")) {
    ctx.field = "name";
    FieldCodec<std::string>::Read(j["name"], name, ctx);
    if (name.empty() || name.find('/') != std::string::npos) ctx.Fail("a name must be non-empty and hold no '/'");
  }
  const std::string path = Join(parentPath, name);
  ctx.objectPath = path;
  for (auto it = j.begin(); it != j.end(); ++it)
    if (!kObjectKeys.count(it.key())) {
      ctx.field = it.key();
      ctx.Fail("unknown object key");
    }

  std::unique_ptr<GameObject> o;
  const bool isPrefabCopy = j.contains("prefab");
  if (isPrefabCopy) {
    ctx.field = "prefab";
    if (!j["prefab"].is_string()) ctx.Fail("expected a resource path string");
    const std::string res = j["prefab"].get<std::string>();
    const GameObject* tmpl = nullptr;
    try {
      tmpl = &Resources::LoadOrThrow(res);
    } catch (const ContentError& e) {
      // An error with a shared cause passes on unchanged, so a Resources::Load further up can
      // recognize it and not log it again; others are reported at this object with the inner
      // message added.
      if (e.sharedCause()) throw;
      ctx.Fail("prefab '" + res + "' does not load: " + e.what());
    }
    // The template's root takes the place of this object, so one level is subtracted: at depth 60
    // a template of 5 levels ends at 60 - 1 + 5 = 64 and fits, one of 6 does not.
    if (depth - 1 + TreeDepth(*tmpl) > kMaxDepth)
      ctx.Fail("prefab '" + res + "' placed here nests objects deeper than " + std::to_string(kMaxDepth) + " levels");
    o = Engine::Get().CloneDetached(*tmpl);
    if (!j.contains("name")) name = o->name;
  } else {
    o = Engine::Get().CreateDetached(name);
  }
  o->name = name;
  ApplyObjectKeys(*o, j, path, isPrefabCopy);
  // Comes after the overrides, since they decide where a copy lies. Children read below receive
  // this placement as their parent's.
  const Placement placement = PlaceUnder(parent, o->transform());
  if (!InBounds(placement)) {
    ctx.field = placement.scale > detail::kContentNumberLimit ? "transform.scale" : "transform.position";
    ctx.Fail("with its parents' scales and offsets the object lies past +-1e+06 (scale up to " +
             std::to_string(placement.scale) + ", distance up to " + std::to_string(placement.reach) + ")");
  }
  // The template was checked only from its own origin; under this parent the same offsets can
  // reach farther. Children added in this file are not attached yet, and each is checked by its
  // own ReadObject call.
  if (isPrefabCopy && !TreeInBounds(*o, placement)) {
    ctx.field = "prefab";
    ctx.Fail("placed here, the prefab's objects lie past +-1e+06");
  }

  if (j.contains("components")) {
    ctx.field = "components";
    const auto& comps = j["components"];
    if (!comps.is_array()) ctx.Fail("expected an array of components");
    for (size_t i = 0; i < comps.size(); ++i) {
      const auto& cj = comps[i];
      const std::string prefix = "components[" + std::to_string(i) + "].";
      ctx.field = prefix + "type";
      if (!cj.is_object() || !cj.contains("type") || !cj["type"].is_string())
        ctx.Fail("a component needs a \"type\" string");
      const std::string type = cj["type"].get<std::string>();
      const TypeInfo* info = TypeRegistry::Find(type);
      if (!info || !info->create) ctx.Fail("unknown component type '" + type + "'");
      Component* target = nullptr;
      // Two entries of one type on a prefab copy therefore write to the same component, the later
      // one winning on fields both set, while on a plain object each entry adds a component.
      if (isPrefabCopy) target = o->FindComponent(type);  // a copy changes the prefab's own component
      if (!target) {
        target = o->AddComponent(info->create());
      }
      ReadComponentFields(*target, *info, cj, path, "");
      // Field names in errors carry the component's type, so the message says where to look.
      (void)prefix;
    }
  }

  if (j.contains("children")) {
    ctx.field = "children";
    const auto& ch = j["children"];
    if (!ch.is_array()) ctx.Fail("expected an array of objects");
    for (const auto& cj : ch) {
      auto child = ReadObject(cj, path, depth + 1, placement);
      // Children are attached detached-to-detached; no lifecycle runs here.
      GameObject* raw = child.get();
      (void)raw;
      Engine::Get().AttachDetached(*o, std::move(child));
    }
  }
  return o;
}

namespace {
// The first segment must equal a top object's name, and Transform::Find looks up the rest:
// "Level/Finish" splits at 5 into "Level" and "Finish". Names need not be unique among the tops;
// when the rest is not found under one, the next top of that name is tried.
GameObject* FindPath(const std::vector<std::unique_ptr<GameObject>>& tops, std::string_view path) {
  const size_t slash = path.find('/');
  const std::string_view head = path.substr(0, slash);
  for (const auto& t : tops)
    if (t->name == head) {
      if (slash == std::string_view::npos) return t.get();
      if (Transform* found = t->transform().Find(path.substr(slash + 1))) return &found->gameObject();
    }
  return nullptr;
}
}  // namespace

void ObjectReader::Resolve(const std::vector<std::unique_ptr<GameObject>>& tops) {
  std::vector<PendingRef> work;
  // Taking the list leaves pending_ empty, so no reference of this pass is left over when
  // something below throws.
  work.swap(pending_);
  for (PendingRef& p : work) {
    ReadContext ctx{file_, p.objectPath, p.field, nullptr};
    GameObject* obj = nullptr;
    if (p.isResource) {
      try {
        obj = &Resources::LoadOrThrow(p.path);
      } catch (const ContentError& e) {
        if (e.sharedCause()) throw;
        ctx.Fail("resource '" + p.path + "' does not load: " + e.what());
      }
    } else {
      obj = FindPath(tops, p.path);
      if (!obj) ctx.Fail("no object at path '" + p.path + "'");
    }
    Object* target = nullptr;
    if (!p.component.empty()) {
      target = obj->FindComponent(p.component);
      if (!target) ctx.Fail("object '" + p.path + "' has no component '" + p.component + "'");
    } else {
      // With no component named, `pick` chooses one for the field's type; without `pick` the field
      // takes the object itself.
      target = p.pick ? p.pick(*obj) : obj;
      if (!target) ctx.Fail("object '" + p.path + "' has no component of the field's type");
    }
    // Checked before assigning because `assign` gets a plain Object pointer, and a component named
    // in the file may be of another type than the field.
    if (p.accepts && !p.accepts(target)) ctx.Fail("object '" + p.path + "' is not of the field's type");
    p.assign(target);
  }
}

}  // namespace fr
