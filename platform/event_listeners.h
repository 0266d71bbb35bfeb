#pragma once
// The message pump hands every SDL event it takes to the platform's device
// stand-ins (mouse, keyboard, focus) before turning it into a window message.
// Only platform code includes this.
#include <SDL.h>

#include <functional>

namespace platform {
using EventListener = std::function<void(const SDL_Event&)>;
// Returns an id for RemoveEventListener.
int AddEventListener(EventListener listener);
void RemoveEventListener(int id);
void DispatchToListeners(const SDL_Event& event);
}  // namespace platform
