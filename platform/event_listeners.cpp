/*
 * Keeps a process-wide list of event callbacks keyed by increasing ids. Adding appends, removing
 * erases the entry with that id, and dispatch calls a copy of the list in the order the listeners
 * were added.
 */
#include "platform/event_listeners.h"

#include <utility>
#include <vector>

namespace platform {
namespace {
struct Entry {
    int id;
    EventListener listener;
};
std::vector<Entry>& Listeners() {
    static std::vector<Entry> listeners;
    return listeners;
}
// Ids start at 1 and only increase, so removing an id that is already gone erases nothing.
int g_nextId = 1;
}  // namespace

int AddEventListener(EventListener listener) {
    int id = g_nextId++;
    Listeners().push_back({id, std::move(listener)});
    return id;
}

void RemoveEventListener(int id) {
    auto& list = Listeners();
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->id == id) {
            list.erase(it);
            return;
        }
    }
}

void DispatchToListeners(const SDL_Event& event) {
    // Copy: a listener may remove itself while being called.
    std::vector<Entry> snapshot = Listeners();
    for (auto& entry : snapshot) entry.listener(event);
}
}  // namespace platform
