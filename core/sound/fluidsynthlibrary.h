// FluidSynth, loaded when the first MIDI file is rendered instead of when a program starts: the
// library and all it brings along (SDL, JACK, GLib, ...) would add about 8 ms and 3 MB to every
// start of both programs, and most exercises have no MIDI sounds at all.
#pragma once

#include <fluidsynth.h>

#include <mutex>

// Every FluidSynth function the MIDI decoder calls, under its own name.
#define MIRV_FLUIDSYNTH_FUNCTIONS(F)                                                               \
    F(new_fluid_settings)                                                                          \
    F(delete_fluid_settings)                                                                       \
    F(fluid_settings_setnum)                                                                       \
    F(fluid_settings_setstr)                                                                       \
    F(new_fluid_synth)                                                                             \
    F(delete_fluid_synth)                                                                          \
    F(fluid_synth_sfload)                                                                          \
    F(fluid_synth_write_s16)                                                                       \
    F(fluid_synth_count_midi_channels)                                                             \
    F(fluid_synth_cc)                                                                              \
    F(fluid_synth_all_notes_off)                                                                   \
    F(new_fluid_player)                                                                            \
    F(delete_fluid_player)                                                                         \
    F(fluid_player_add_mem)                                                                        \
    F(fluid_player_play)                                                                           \
    F(fluid_player_stop)                                                                           \
    F(fluid_player_get_status)                                                                     \
    F(fluid_player_get_current_tick)                                                               \
    F(fluid_player_get_total_ticks)                                                                \
    F(fluid_set_log_function)

struct FluidSynthLibrary
{
#define MIRV_FLUIDSYNTH_POINTER(name) decltype(&::name) name = nullptr;
    MIRV_FLUIDSYNTH_FUNCTIONS(MIRV_FLUIDSYNTH_POINTER)
#undef MIRV_FLUIDSYNTH_POINTER

    // The library, loaded on the first call from any thread and kept for the program's life;
    // nothing when it is not installed or lacks a function.
    static const FluidSynthLibrary *load();

    // Held around every call into the library, whichever synthesizer it is for. FluidSynth's
    // soundfont loader (and the libinstpatch loader Debian builds it with) keeps state shared by
    // all synthesizers: two threads loading, rendering or deleting at once crash the program.
    // Recursive, so that a decoder that gives up while it is being opened can be deleted with
    // the lock still held.
    [[nodiscard]] std::unique_lock<std::recursive_mutex> lock() const
    {
        return std::unique_lock(callMutex);
    }

private:
    mutable std::recursive_mutex callMutex;
};
