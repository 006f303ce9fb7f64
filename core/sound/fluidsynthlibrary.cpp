// The library is opened once, by its major version, and never closed: its functions may be in use
// on any decoding thread until the program ends.
#include "fluidsynthlibrary.h"

#include <QLibrary>

#include <memory>
#include <mutex>

namespace {

std::unique_ptr<FluidSynthLibrary> loadLibrary()
{
    QLibrary library(QStringLiteral("fluidsynth"), 3);
    if (!library.load())
        return nullptr;
    // On the heap: the lock it holds cannot be copied or moved.
    auto functions = std::make_unique<FluidSynthLibrary>();
    bool complete = true;
#define MIRV_FLUIDSYNTH_RESOLVE(name)                                                              \
    functions->name = reinterpret_cast<decltype(&::name)>(library.resolve(#name));                 \
    complete = complete && functions->name;
    MIRV_FLUIDSYNTH_FUNCTIONS(MIRV_FLUIDSYNTH_RESOLVE)
#undef MIRV_FLUIDSYNTH_RESOLVE
    if (!complete)
        return nullptr;
    // A damaged file is ordinary input here; FluidSynth would report each one on standard error.
    for (int level = FLUID_PANIC; level < LAST_LOG_LEVEL; ++level)
        functions->fluid_set_log_function(level, nullptr, nullptr);
    return functions;
}

} // namespace

const FluidSynthLibrary *FluidSynthLibrary::load()
{
    static std::once_flag once;
    static std::unique_ptr<FluidSynthLibrary> loaded;
    std::call_once(once, [] { loaded = loadLibrary(); });
    return loaded.get();
}
