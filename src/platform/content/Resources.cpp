/*
 * Loads prefab files into template trees and keeps them by path in a cache that belongs to the
 * running engine. A load looks in the cache, marks the path as in progress, reads and resolves the
 * tree, and stores it only when that succeeds, so a resource that failed is read again on the next
 * request.
 */
#include "platform/content/Resources.h"

#include <map>
#include <set>

#include "platform/content/ContentPaths.h"
#include "platform/content/ObjectReader.h"
#include "platform/core/ContentError.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"

namespace fr {
namespace {

/// The per-engine cache of templates; an engine system so it goes with its engine.
class ResourceCache final : public EngineSystem {
 public:
  // The trees are held by pointer, so references given out stay valid while the map grows.
  std::map<std::string, std::unique_ptr<GameObject>, std::less<>> templates;
  std::set<std::string, std::less<>> loading;  // guards against a prefab that contains itself

  static ResourceCache& Of(Engine& e) {
    if (auto* c = e.GetSystem<ResourceCache>()) return *c;
    return *e.AddSystem(std::make_unique<ResourceCache>());
  }
};

std::unique_ptr<GameObject> ReadResource(std::string_view path) {
  const auto file = ContentPaths::Resource(path);
  const std::string display = ContentPaths::Display(file);
  const std::string text = ContentPaths::ReadText(file);
  nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded()) throw ContentError(display, "", "", "not valid JSON");
  ObjectReader reader(display);
  return reader.ReadOne(j);
}
}  // namespace

GameObject& Resources::LoadOrThrow(std::string_view path) {
  ResourceCache& cache = ResourceCache::Of(Engine::Get());
  if (auto it = cache.templates.find(path); it != cache.templates.end()) return *it->second;
  // The mark stays set while references are resolved, so a resource naming itself in a field is
  // refused like one that nests itself, as is a ring such as A to B to A.
  if (cache.loading.count(path))
    throw ContentError(ContentPaths::Display(ContentPaths::Resource(path)), "", "prefab",
                       "the resource contains itself");
  cache.loading.emplace(path);
  std::unique_ptr<GameObject> tree;
  try {
    tree = ReadResource(path);
  } catch (...) {
    // Without this a path that failed once would be reported as containing itself from then on.
    cache.loading.erase(cache.loading.find(path));
    throw;
  }
  cache.loading.erase(cache.loading.find(path));
  GameObject& ref = *tree;
  cache.templates.emplace(std::string(path), std::move(tree));
  return ref;
}

GameObject* Resources::Load(std::string_view path) {
  try {
    return &LoadOrThrow(path);
  } catch (const ContentError& e) {
    if (!e.sharedCause()) Log::Error(e.what());  // a shared cause was told where it arose
    return nullptr;
  }
}

bool Resources::Exists(std::string_view path) {
  std::error_code ec;
  return std::filesystem::is_regular_file(ContentPaths::Resource(path), ec);
}

void Resources::Release(std::string_view path) {
  if (Engine* e = Engine::Current())
    if (auto* c = e->GetSystem<ResourceCache>())
      if (auto it = c->templates.find(path); it != c->templates.end()) c->templates.erase(it);
}

bool Resources::IsCached(std::string_view path) {
  Engine* e = Engine::Current();
  auto* c = e ? e->GetSystem<ResourceCache>() : nullptr;
  return c && c->templates.find(path) != c->templates.end();
}

// Destroys the trees, so pointers from earlier loads dangle afterwards.
void Resources::Clear() {
  if (Engine* e = Engine::Current())
    if (auto* c = e->GetSystem<ResourceCache>()) c->templates.clear();
}

}  // namespace fr
