#pragma once
// The object at a path in the running scene ("MenuCanvas/MainWindow/PlayBtn"), shown or hidden.
// Tests look pages and controls up before they open, where Engine::Find only finds what is
// active.
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace fr::test {

/// Null when no root of that name holds that path.
inline GameObject* FindPath(const Engine& engine, const std::string& path) {
  const size_t slash = path.find('/');
  const std::string rootName = path.substr(0, slash);
  for (const auto& root : engine.Roots())
    if (root->name == rootName) {
      if (slash == std::string::npos) return root.get();
      if (Transform* t = root->transform().Find(path.substr(slash + 1))) return &t->gameObject();
    }
  return nullptr;
}

}  // namespace fr::test
