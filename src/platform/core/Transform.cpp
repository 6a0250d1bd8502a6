/*
 * Derives world poses by walking the parent chain on each call; nothing is cached, so changing a
 * parent's local values takes effect at once. The world setters convert back into the parent's
 * space and store only local values. The tree itself lives in the game objects: a raw parent
 * pointer upward, and owning child lists downward, with parentless objects owned by the engine.
 * SetParent moves that ownership between lists and can then rebuild the local values.
 */
#include "platform/core/Transform.h"

#include <algorithm>

#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fr {

// Scaling the rotation's columns applies scale before rotation, and the last column adds the
// translation.
Mat4 Transform::LocalMatrix() const {
  Mat4 m = glm::mat4_cast(localRotation);
  m[0] *= localScale.x;
  m[1] *= localScale.y;
  m[2] *= localScale.z;
  m[3] = Vec4(localPosition, 1.0f);
  return m;
}

// Ancestors multiply on the left, nearest first, so a local point passes through the innermost
// transform before the outer ones.
Mat4 Transform::LocalToWorldMatrix() const {
  Mat4 m = LocalMatrix();
  for (const Transform* p = parent(); p; p = p->parent()) m = p->LocalMatrix() * m;
  return m;
}

// World points go through each parent's scale, rotation and translation in turn: the same as
// the parent matrices multiplied out, for far less work per level.
Vec3 Transform::position() const {
  Vec3 p = localPosition;
  // A local (1, 0, 0) under an unrotated parent at (10, 0, 0) with scale 2 becomes (12, 0, 0).
  for (const Transform* t = parent(); t; t = t->parent()) p = t->localPosition + t->localRotation * (t->localScale * p);
  return p;
}

void Transform::SetPosition(const Vec3& world) {
  const Transform* p = parent();
  localPosition = p ? p->InverseTransformPoint(world) : world;
}

Quat Transform::rotation() const {
  Quat q = localRotation;
  for (const Transform* p = parent(); p; p = p->parent()) q = p->localRotation * q;
  return q;
}

void Transform::SetRotation(const Quat& world) {
  const Transform* p = parent();
  // Normalizing keeps rounding errors from building up over repeated sets.
  localRotation = p ? glm::normalize(glm::inverse(p->rotation()) * world) : glm::normalize(world);
}

// Multiplies scales per axis and ignores rotations, so it is only approximate when a rotated
// object sits under a non-uniformly scaled ancestor.
Vec3 Transform::lossyScale() const {
  Vec3 s = localScale;
  for (const Transform* p = parent(); p; p = p->parent()) s *= p->localScale;
  return s;
}

Vec3 Transform::TransformPoint(const Vec3& local) const {
  Vec3 p = local;
  for (const Transform* t = this; t; t = t->parent()) p = t->localPosition + t->localRotation * (t->localScale * p);
  return p;
}

// Recursion undoes the outermost ancestor first, then translation, rotation and scale at this
// level. With a parent at (10, 0, 0) and scale 2, world (12, 0, 0) gives (1, 0, 0) in the parent's
// space.
Vec3 Transform::InverseTransformPoint(const Vec3& world) const {
  const Transform* p = parent();
  const Vec3 inParent = p ? p->InverseTransformPoint(world) : world;
  const Vec3 unrotated = glm::conjugate(localRotation) * (inParent - localPosition);
  // A zero scale cannot be undone; the value passes through undivided instead of becoming infinite
  // or NaN.
  auto div = [](float a, float b) { return b != 0 ? a / b : a; };
  return {div(unrotated.x, localScale.x), div(unrotated.y, localScale.y), div(unrotated.z, localScale.z)};
}

void Transform::Translate(const Vec3& delta, bool worldSpace) {
  SetPosition(position() + (worldSpace ? delta : rotation() * delta));
}

void Transform::Rotate(const Vec3& degrees, bool worldSpace) {
  const Quat q = EulerToQuat(degrees);
  // Multiplying on the left turns about world axes, on the right about the object's own axes.
  if (worldSpace)
    SetRotation(q * rotation());
  else
    localRotation = glm::normalize(localRotation * q);
}

void Transform::LookAt(const Vec3& worldPoint, const Vec3& up) {
  const Vec3 d = worldPoint - position();
  // A target at the object's own position gives no direction, so the rotation stays as it is.
  if (glm::length(d) < 1e-6f) return;
  SetRotation(LookRotation(d, up));
}

Transform* Transform::parent() const {
  GameObject* p = gameObject().parent_;
  return p ? &p->transform() : nullptr;
}

int Transform::childCount() const { return int(gameObject().children_.size()); }

Transform* Transform::GetChild(int index) const {
  const auto& ch = gameObject().children_;
  return index >= 0 && index < int(ch.size()) ? &ch[size_t(index)]->transform() : nullptr;
}

// Descends one path segment at a time and takes the first child with a matching name: "Model/Head"
// looks for "Model", then for "Head" among its children. An empty path returns this transform.
Transform* Transform::Find(std::string_view path) const {
  const Transform* cur = this;
  while (!path.empty() && cur) {
    const size_t slash = path.find('/');
    const std::string_view part = path.substr(0, slash);
    const Transform* next = nullptr;
    for (const auto& c : cur->gameObject().children_)
      if (c->name == part) {
        next = &c->transform();
        break;
      }
    cur = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Transform*>(cur);
}

int Transform::GetSiblingIndex() const {
  const GameObject& o = gameObject();
  if (!o.parent_) return 0;
  const auto& ch = o.parent_->children_;
  for (size_t i = 0; i < ch.size(); ++i)
    if (ch[i].get() == &o) return int(i);
  return 0;
}

// A transform counts as a child of itself, which lets SetParent reject self-parenting with the
// same test.
bool Transform::IsChildOf(const Transform& other) const {
  for (const Transform* t = this; t; t = t->parent())
    if (t == &other) return true;
  return false;
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
  GameObject& self = gameObject();
  GameObject* target = newParent ? &newParent->gameObject() : nullptr;
  if (target == self.parent_) return;
  if (newParent && newParent->IsChildOf(*this)) {
    Log::Error("SetParent: '" + self.name + "' cannot become a child of its own descendant");
    return;
  }
  Engine* engine = Engine::Current();
  // Activity and world pose must be read before the move, since both can depend on the old parent.
  const bool wasActive = self.activeInHierarchy();
  const Vec3 worldPos = position();
  const Quat worldRot = rotation();
  const Vec3 worldScale = lossyScale();

  // Take the object out of its current owner list.
  std::unique_ptr<GameObject> owned;
  // From the erase until the push into the new list, `owned` alone keeps the object alive.
  auto takeFrom = [&](std::vector<std::unique_ptr<GameObject>>& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &self; });
    if (it != list.end()) {
      owned = std::move(*it);
      list.erase(it);
    }
  };
  if (self.parent_)
    takeFrom(self.parent_->children_);
  else if (engine)
    takeFrom(engine->roots_);
  if (!owned) {
    Log::Error("SetParent: '" + self.name + "' is not owned by a scene and cannot be moved");
    return;
  }
  if (target) {
    self.parent_ = target;
    target->children_.push_back(std::move(owned));
  } else {
    self.parent_ = nullptr;
    engine->roots_.push_back(std::move(owned));
  }
  self.RefreshHierarchy();
  if (worldPositionStays) {
    SetPosition(worldPos);
    SetRotation(worldRot);
    const Vec3 ps = target ? target->transform().lossyScale() : Vec3(1);
    // Divides out the new parent's scale: world scale 6 under a parent of scale 2 becomes local 3.
    // An axis where the parent's scale is 0 takes the world scale as it is.
    localScale = Vec3(ps.x != 0 ? worldScale.x / ps.x : worldScale.x, ps.y != 0 ? worldScale.y / ps.y : worldScale.y,
                      ps.z != 0 ? worldScale.z / ps.z : worldScale.z);
  }
  // Moving under a live parent brings a built tree into the scene; activity may change.
  if (engine && self.live_) {
    const bool nowActive = self.activeInHierarchy();
    if (wasActive && !nowActive) engine->OnDeactivated(self);
    if (!wasActive && nowActive) engine->OnActivated(self);
  }
}

}  // namespace fr
