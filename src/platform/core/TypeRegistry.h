#pragma once
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/ContentError.h"
#include "platform/core/Math.h"
#include "platform/core/Operation.h"
#include "platform/core/Ref.h"

namespace fr {

/// Names of an enum's values for content files: specialise with a static `names` table
///   template <> struct EnumNames<LevelType> { static constexpr std::array names{"Normal", ...}; };
/// Content may give an enum by name or by its number.
template <class E>
struct EnumNames;

/// A reference from content waiting for the whole tree to exist: resolved after the load.
struct PendingRef {
  std::string path;  // object path in the scene / prefab, or resource path
  bool isResource = false;
  std::string component;                     // component type name, empty for the object itself
  std::function<void(Object*)> assign;       // gets the resolved object or component
  std::function<bool(Object*)> accepts;      // type check of the resolved target
  std::function<Object*(GameObject&)> pick;  // the field's own type found on the target object
  std::string objectPath, field;             // where the reference stands, for errors
};

/// What a field reader needs while reading one file.
struct ReadContext {
  std::string file;
  std::string objectPath;
  std::string field;
  std::vector<PendingRef>* pending = nullptr;
  [[noreturn]] void Fail(const std::string& problem) const { throw ContentError(file, objectPath, field, problem); }
};

/// While copying a tree: maps handles inside the original onto their copies.
struct CloneContext {
  std::unordered_map<uint32_t, Object*> map;  // original handle index → copy
  Object* Map(Object* original) const {
    if (!original) return nullptr;
    auto it = map.find(original->Handle().index);
    return it == map.end() ? original : it->second;
  }
};

/// Reads and copies one field type. Specialised below for every kind content may hold.
template <class T, class Enable = void>
struct FieldCodec;

#define FR_SIMPLE_CODEC(TYPE, CHECK, WHAT)                                            \
  template <>                                                                         \
  struct FieldCodec<TYPE> {                                                           \
    static void Read(const nlohmann::json& j, TYPE& out, ReadContext& ctx) {          \
      if (!(CHECK)) ctx.Fail("expected " WHAT ", got " + std::string(j.type_name())); \
      out = j.get<TYPE>();                                                            \
    }                                                                                 \
    static void Copy(TYPE& dst, const TYPE& src, const CloneContext&) { dst = src; }  \
  };
FR_SIMPLE_CODEC(bool, j.is_boolean(), "true or false")
FR_SIMPLE_CODEC(std::string, j.is_string(), "a string")
#undef FR_SIMPLE_CODEC

namespace detail {
/// Every number of a scene, prefab, level or animation file lies within this bound: no
/// position, size, speed, force or time of the game comes near it, and anything past it (or a
/// number past float's range, which would become infinity) is a fault of the file. Bullet's
/// broadphase, for one, corrupts its tree on a box at -1e35.
inline constexpr double kContentNumberLimit = 1e6;
/// `j` as a float: fails unless it is a number within ±kContentNumberLimit.
float ReadNumber(const nlohmann::json& j, ReadContext& ctx);
/// `j` as an int: fails unless it is a whole number within int's range.
int ReadInt(const nlohmann::json& j, ReadContext& ctx);
/// `n` floats from an array of exactly `n` numbers, each checked as ReadNumber does.
void ReadFloats(const nlohmann::json& j, float* out, int n, ReadContext& ctx, const char* what);
}  // namespace detail

template <>
struct FieldCodec<int> {
  static void Read(const nlohmann::json& j, int& out, ReadContext& ctx) { out = detail::ReadInt(j, ctx); }
  static void Copy(int& dst, const int& src, const CloneContext&) { dst = src; }
};
template <>
struct FieldCodec<float> {
  static void Read(const nlohmann::json& j, float& out, ReadContext& ctx) { out = detail::ReadNumber(j, ctx); }
  static void Copy(float& dst, const float& src, const CloneContext&) { dst = src; }
};
template <>
struct FieldCodec<double> {
  static void Read(const nlohmann::json& j, double& out, ReadContext& ctx) { out = detail::ReadNumber(j, ctx); }
  static void Copy(double& dst, const double& src, const CloneContext&) { dst = src; }
};

template <>
struct FieldCodec<Vec2> {
  static void Read(const nlohmann::json& j, Vec2& out, ReadContext& ctx) {
    detail::ReadFloats(j, &out.x, 2, ctx, "[x, y]");
  }
  static void Copy(Vec2& d, const Vec2& s, const CloneContext&) { d = s; }
};
template <>
struct FieldCodec<Vec3> {
  static void Read(const nlohmann::json& j, Vec3& out, ReadContext& ctx) {
    detail::ReadFloats(j, &out.x, 3, ctx, "[x, y, z]");
  }
  static void Copy(Vec3& d, const Vec3& s, const CloneContext&) { d = s; }
};
template <>
struct FieldCodec<Vec4> {
  static void Read(const nlohmann::json& j, Vec4& out, ReadContext& ctx) {
    detail::ReadFloats(j, &out.x, 4, ctx, "[x, y, z, w]");
  }
  static void Copy(Vec4& d, const Vec4& s, const CloneContext&) { d = s; }
};
/// Colours: [r, g, b], [r, g, b, a] (0..1) or "#RRGGBB" / "#RRGGBBAA".
template <>
struct FieldCodec<Color> {
  static void Read(const nlohmann::json& j, Color& out, ReadContext& ctx);
  static void Copy(Color& d, const Color& s, const CloneContext&) { d = s; }
};
/// Rotations are written as Euler degrees [x, y, z].
template <>
struct FieldCodec<Quat> {
  static void Read(const nlohmann::json& j, Quat& out, ReadContext& ctx) {
    Vec3 e;
    detail::ReadFloats(j, &e.x, 3, ctx, "Euler degrees [x, y, z]");
    out = EulerToQuat(e);
  }
  static void Copy(Quat& d, const Quat& s, const CloneContext&) { d = s; }
};

template <class E>
struct FieldCodec<E, std::enable_if_t<std::is_enum_v<E>>> {
  static void Read(const nlohmann::json& j, E& out, ReadContext& ctx) {
    const auto& names = EnumNames<E>::names;
    if (j.is_number_integer()) {
      const int v = detail::ReadInt(j, ctx);
      if (v < 0 || v >= int(names.size())) ctx.Fail("enum value " + std::to_string(v) + " out of range");
      out = E(v);
      return;
    }
    if (!j.is_string()) ctx.Fail("expected an enum name, got " + std::string(j.type_name()));
    const std::string s = j.get<std::string>();
    for (size_t i = 0; i < names.size(); ++i)
      if (s == names[i]) {
        out = E(int(i));
        return;
      }
    ctx.Fail("unknown enum value '" + s + "'");
  }
  static void Copy(E& d, const E& s, const CloneContext&) { d = s; }
};

template <class T>
struct FieldCodec<std::vector<T>> {
  static void Read(const nlohmann::json& j, std::vector<T>& out, ReadContext& ctx) {
    if (!j.is_array()) ctx.Fail("expected an array, got " + std::string(j.type_name()));
    out.clear();
    out.resize(j.size());
    const std::string field = ctx.field;
    for (size_t i = 0; i < j.size(); ++i) {
      ctx.field = field + "[" + std::to_string(i) + "]";
      FieldCodec<T>::Read(j[i], out[i], ctx);
    }
    ctx.field = field;
  }
  static void Copy(std::vector<T>& d, const std::vector<T>& s, const CloneContext& cc) {
    d.clear();
    d.resize(s.size());
    for (size_t i = 0; i < s.size(); ++i) FieldCodec<T>::Copy(d[i], s[i], cc);
  }
};

namespace detail {
/// Parses a reference value: "Path/To/Object", {"path": "...", "component": "Type"} or
/// {"resource": "Course/Bomb"}; null leaves the reference empty.
bool ParseRef(const nlohmann::json& j, PendingRef& out, ReadContext& ctx);
}  // namespace detail

/// References to objects or components, resolved once the tree is built.
template <class T>
struct FieldCodec<Ref<T>> {
  static void Read(const nlohmann::json& j, Ref<T>& out, ReadContext& ctx) {
    out.Reset();
    PendingRef p;
    if (!detail::ParseRef(j, p, ctx)) return;
    Ref<T>* slot = &out;
    p.assign = [slot](Object* o) { *slot = Ref<T>(dynamic_cast<T*>(o)); };
    p.accepts = [](Object* o) { return dynamic_cast<T*>(o) != nullptr; };
    p.pick = [](GameObject& o) -> Object* {
      if constexpr (std::is_same_v<T, GameObject>)
        return &o;
      else
        return o.GetComponent<T>();
    };
    if (!ctx.pending) ctx.Fail("references are not allowed here");
    ctx.pending->push_back(std::move(p));
  }
  static void Copy(Ref<T>& d, const Ref<T>& s, const CloneContext& cc) { d = Ref<T>(static_cast<T*>(cc.Map(s.Get()))); }
};

/// One reflected field of a component type.
struct FieldInfo {
  std::string name;
  std::function<void(Component&, const nlohmann::json&, ReadContext&)> read;
  std::function<void(Component&, const Component&, const CloneContext&)> copy;
};

using OperationFn = std::function<void(Component&, const OpArg&)>;

/// A component type that content can name: factory, fields by their code names, operations.
struct TypeInfo {
  std::string name;
  std::type_index type = std::type_index(typeid(void));
  std::function<std::unique_ptr<Component>()> create;
  std::vector<FieldInfo> fields;
  std::map<std::string, OperationFn, std::less<>> operations;
  const TypeInfo* base = nullptr;

  const FieldInfo* FindField(std::string_view field) const;
  const OperationFn* FindOperation(std::string_view op) const;
};

/// The registry of component types. Types register once at start-up (RegisterPlatformTypes in
/// platform/PlatformTypes.h and the play layer's RegisterGameTypes); registering a name twice keeps the first.
class TypeRegistry {
 public:
  static TypeInfo& Add(std::string name, std::type_index type, std::function<std::unique_ptr<Component>()> create);
  static const TypeInfo* Find(std::string_view name);
  static const TypeInfo* Find(std::type_index type);
  static std::vector<std::string> Names();
  /// Throws std::logic_error: `derived` names `base` as its base before `base` is registered.
  [[noreturn]] static void FailBaseNotRegistered(const std::string& derived, std::type_index base);
};

namespace detail {
template <class Arg>
bool ConvertArg(const OpArg& a, Arg& out) {
  using A = std::decay_t<Arg>;
  if (auto* p = std::get_if<A>(&a)) {
    out = *p;
    return true;
  }
  if constexpr (std::is_same_v<A, float>) {
    if (auto* i = std::get_if<int>(&a)) {
      out = float(*i);
      return true;
    }
  }
  if constexpr (std::is_same_v<A, int>) {
    if (auto* f = std::get_if<float>(&a)) {
      out = int(*f);
      return true;
    }
  }
  return std::holds_alternative<std::monostate>(a);  // missing argument: default value
}
}  // namespace detail

/// Fluent registration:
///   Reflect<GameManager>("GameManager").Field("forwardMoveSpeed", &GameManager::forwardMoveSpeed)
///       .Op("InitLevel", &GameManager::InitLevel);
template <class T>
class Reflect {
 public:
  explicit Reflect(std::string name)
      : info_(TypeRegistry::Add(std::move(name), std::type_index(typeid(T)), []() -> std::unique_ptr<Component> {
          if constexpr (std::is_abstract_v<T>)
            return nullptr;
          else
            return std::make_unique<T>();
        })) {}

  /// Inherits the fields and operations of an already registered base type. A base not yet
  /// registered would leave the type without the base's fields (content naming them would fail
  /// far from the cause), so it throws std::logic_error naming both types at registration.
  template <class B>
  Reflect& Base() {
    static_assert(std::is_base_of_v<B, T>, "Base<B>() needs B to be a base class of the registered type");
    const TypeInfo* base = TypeRegistry::Find(std::type_index(typeid(B)));
    if (!base) TypeRegistry::FailBaseNotRegistered(info_.name, std::type_index(typeid(B)));
    info_.base = base;
    return *this;
  }

  template <class F>
  Reflect& Field(std::string name, F T::*member) {
    FieldInfo f;
    f.name = std::move(name);
    f.read = [member](Component& c, const nlohmann::json& j, ReadContext& ctx) {
      FieldCodec<F>::Read(j, static_cast<T&>(c).*member, ctx);
    };
    f.copy = [member](Component& d, const Component& s, const CloneContext& cc) {
      FieldCodec<F>::Copy(static_cast<T&>(d).*member, static_cast<const T&>(s).*member, cc);
    };
    info_.fields.push_back(std::move(f));
    return *this;
  }

  /// An operation callable by name: `void T::Op()` or `void T::Op(Arg)` with Arg int, float,
  /// bool or string.
  Reflect& Op(std::string name, void (T::*fn)()) {
    info_.operations[std::move(name)] = [fn](Component& c, const OpArg&) { (static_cast<T&>(c).*fn)(); };
    return *this;
  }
  template <class Arg>
  Reflect& Op(std::string name, void (T::*fn)(Arg)) {
    const std::string opName = name;
    info_.operations[std::move(name)] = [fn, opName](Component& c, const OpArg& a) {
      std::decay_t<Arg> v{};
      if (!detail::ConvertArg(a, v)) return;
      (static_cast<T&>(c).*fn)(v);
    };
    return *this;
  }
  /// An operation that starts a routine: `Routine T::Op()`, run as a routine of the component.
  Reflect& Op(std::string name, Routine (T::*fn)()) {
    info_.operations[std::move(name)] = [fn](Component& c, const OpArg&) {
      c.StartCoroutine((static_cast<T&>(c).*fn)());
    };
    return *this;
  }

 private:
  TypeInfo& info_;
};

}  // namespace fr
