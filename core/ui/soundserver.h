// The connection to the sound server (PulseAudio, or PipeWire through its PulseAudio interface),
// kept for the program's whole life and made anew whenever the server goes away: a desktop
// restarts its sound server when a headset is plugged in or the session changes, and a server
// may also start only after the program. Qt's audio output keeps to the server it reached at
// start and never finds a new one, so the programs talk to the server through libpulse.
#pragma once

#include <pulse/pulseaudio.h>

#include <atomic>

class SoundServer
{
public:
    // The one connection of the program, made on first use.
    static SoundServer &instance();

    // A server is reached and has an output to play on. The first call waits a moment for the
    // first attempt to reach the server to be over.
    bool hasOutput() const;

    // The loop that runs every call into libpulse on its own thread; its lock guards the context.
    pa_threaded_mainloop *loop() const { return mainloop; }
    // The context while it is connected, nothing otherwise; ask with the loop locked.
    pa_context *connectedContext() const;

    SoundServer(const SoundServer &) = delete;
    SoundServer &operator=(const SoundServer &) = delete;

private:
    SoundServer();

    // These run with the loop locked, on the loop's thread or under its lock.
    void connect();
    void retryLater();
    void countOutputs();
    static void contextChanged(pa_context *context, void *server);
    static void retryNow(pa_mainloop_api *api, pa_time_event *event, const timeval *, void *server);
    static void serverChanged(pa_context *context, pa_subscription_event_type_t event,
                              uint32_t index, void *server);
    static void outputCounted(pa_context *context, const pa_sink_info *info, int last,
                              void *server);

    pa_threaded_mainloop *mainloop = nullptr;
    pa_context *context = nullptr;
    bool retryPending = false;
    bool counting = false;
    bool countAgain = false;
    int counted = 0;
    std::atomic<bool> connected{false};
    std::atomic<int> outputs{0};
    std::atomic<bool> firstAttemptOver{false};
};
