/*
 * Creates a software game controller inside SDL and writes its stick and button states, which SDL
 * then reports as it does for a real pad. Attach builds the device step by step, Detach undoes
 * whatever was built, and the setters do nothing unless the joystick is open.
 */
#include "platform/render/VirtualGamepad.h"

#include <SDL.h>

#include <algorithm>

namespace fr {

// Records how far Attach got; −1, null and false mean there is nothing to undo for that step.
struct VirtualGamepad::Impl {
  int device = -1;
  SDL_Joystick* joystick = nullptr;
  bool subsystem = false;
};

VirtualGamepad::VirtualGamepad() : impl_(std::make_unique<Impl>()) {}
VirtualGamepad::~VirtualGamepad() { Detach(); }

bool VirtualGamepad::Attach(std::string* error) {
  Detach();
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    if (error) *error = SDL_GetError();
    return false;
  }
  // Noted at once, so that Detach also gives the subsystem back when a later step fails.
  impl_->subsystem = true;
  SDL_VirtualJoystickDesc desc;
  SDL_zero(desc);
  desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
  desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
  desc.naxes = SDL_CONTROLLER_AXIS_MAX;
  desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
  desc.name = "Flockrun virtual pad";
  impl_->device = SDL_JoystickAttachVirtualEx(&desc);
  if (impl_->device >= 0) impl_->joystick = SDL_JoystickOpen(impl_->device);
  if (!impl_->joystick) {
    // The reason is read before Detach, whose own SDL calls could replace it.
    if (error) *error = SDL_GetError();
    Detach();
    return false;
  }
  return true;
}

// Undoes Attach in reverse order and resets each field, so a second call does nothing.
void VirtualGamepad::Detach() {
  if (impl_->joystick) SDL_JoystickClose(impl_->joystick);
  impl_->joystick = nullptr;
  if (impl_->device >= 0) SDL_JoystickDetachVirtual(impl_->device);
  impl_->device = -1;
  if (impl_->subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
  impl_->subsystem = false;
}

void VirtualGamepad::SetLeftStickX(float x) {
  // Clamping first keeps the product within Sint16: 0.5 gives 16383, and 2 gives 32767 just as 1
  // does.
  if (impl_->joystick)
    SDL_JoystickSetVirtualAxis(impl_->joystick, SDL_CONTROLLER_AXIS_LEFTX, Sint16(std::clamp(x, -1.0f, 1.0f) * 32767));
}

void VirtualGamepad::SetButton(PadButton button, bool down) {
  if (!impl_->joystick) return;
  int b = SDL_CONTROLLER_BUTTON_A;
  switch (button) {
    case PadButton::South:
      b = SDL_CONTROLLER_BUTTON_A;
      break;
    case PadButton::East:
      b = SDL_CONTROLLER_BUTTON_B;
      break;
    case PadButton::Start:
      b = SDL_CONTROLLER_BUTTON_START;
      break;
    case PadButton::DpadLeft:
      b = SDL_CONTROLLER_BUTTON_DPAD_LEFT;
      break;
    case PadButton::DpadRight:
      b = SDL_CONTROLLER_BUTTON_DPAD_RIGHT;
      break;
    case PadButton::DpadUp:
      b = SDL_CONTROLLER_BUTTON_DPAD_UP;
      break;
    case PadButton::DpadDown:
      b = SDL_CONTROLLER_BUTTON_DPAD_DOWN;
      break;
  }
  SDL_JoystickSetVirtualButton(impl_->joystick, b, down ? 1 : 0);
}

}  // namespace fr
