/*
 * Looks up a runner once at start, then rewrites a label from its parts each frame. A lead that
 * changes later is not followed.
 */
#include "runners/DebugScript.h"

#include <string>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"
#include "platform/physics/Rigidbody.h"
#include "platform/ui/Text.h"
#include "progress/GameHooks.h"
#include "runners/PlayerScript.h"

namespace fr {

void DebugScript::Start() {
  PlayerScript* runner = GameHooks::Lead.Ask(nullptr);
  if (!runner) runner = Engine::Get().FindObjectOfType<PlayerScript>();
  player = runner;
  debugText = GetComponent<Text>();
}

void DebugScript::Update() {
  Text* label = debugText.Get();
  PlayerScript* runner = player.Get();
  if (!label || !runner) return;
  // A missing part gives an empty name: without an animator the label reads body name, two spaces,
  // rigid body name.
  auto nameOf = [](const GameObject* o) { return o ? o->name : std::string(); };
  const Animator* a = runner->anim();
  const Rigidbody* rb = runner->body();
  label->text = nameOf(runner->playerBody.Get()) + " " + nameOf(a ? &a->gameObject() : nullptr) + " " +
                nameOf(rb ? &rb->gameObject() : nullptr);
}

}  // namespace fr
