// The library is opened once, by its major version, and never closed: its functions may be in use
// on any decoding thread until the program ends.
#include "fluidsynthlibrary.h"

#include <QLibrary>

#include <mutex>
#include <optional>

namespace {

std::optional<FluidSynthLibrary> loadLibrary()
{
    QLibrary library(QStringLiteral("fluidsynth"), 3);
    if (!library.load())
        return std::nullopt;
    FluidSynthLibrary functions;
    bool complete = true;
#define MIRV_FLUIDSYNTH_RESOLVE(name)                                                              \
    functions.name = reinterpret_cast<decltype(&::name)>(library.resolve(#name));                  \
    complete = complete && functions.name;
    MIRV_FLUIDSYNTH_FUNCTIONS(MIRV_FLUIDSYNTH_RESOLVE)
#undef MIRV_FLUIDSYNTH_RESOLVE
    if (!complete)
        return std::nullopt;
    // A damaged file is ordinary input here; FluidSynth would report each one on standard error.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        functions.fluid_set_log_function(level, nullptr, nullptr);
    return functions;
}

} // namespace

const FluidSynthLibrary *FluidSynthLibrary::load()
{
    static std::once_flag once;
    static std::optional<FluidSynthLibrary> loaded;
    std::call_once(once, [] { loaded = loadLibrary(); });
    return loaded ? &*loaded : nullptr;
}
