// Every benchmark program ends at once on SIGTERM or SIGINT, as a command
// does, at whatever point it is. Left to itself the video system would catch
// both as it starts and turn them into a quit event, which only the game's
// own frame loop reads: the benchmarks and the scripted player never do, and
// a signalled run went on to its end. Set before anything starts it.
#include <SDL_hints.h>

namespace {

[[maybe_unused]] const bool kSignalsEndTheProgram =
    SDL_SetHintWithPriority(SDL_HINT_NO_SIGNAL_HANDLERS, "1", SDL_HINT_OVERRIDE) == SDL_TRUE;

}  // namespace
