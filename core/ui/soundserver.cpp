// The context is made anew after every failure, a second later, for as long as the program runs:
// libpulse looks the server up again each time (PULSE_SERVER, the user's runtime folder), so a
// server that is back on the same socket, or a new one, is found. The number of outputs is
// counted again whenever the server says that its outputs changed.
#include "soundserver.h"

#include <QElapsedTimer>
#include <QThread>

namespace {

constexpr int retryMs = 1000;
// How long the first look for a server may hold up the first question: a local server answers
// within milliseconds, and one that does not answer at all is taken as missing for now.
constexpr int firstAttemptMs = 2000;

} // namespace

SoundServer &SoundServer::instance()
{
    // Never deleted: the loop's thread may be inside a callback until the process ends.
    static SoundServer *const server = new SoundServer;
    return *server;
}

SoundServer::SoundServer()
    : mainloop(pa_threaded_mainloop_new())
{
    if (!mainloop) {
        firstAttemptOver = true;
        return;
    }
    pa_threaded_mainloop_set_name(mainloop, "Ljudserver");
    pa_threaded_mainloop_lock(mainloop);
    connect();
    pa_threaded_mainloop_unlock(mainloop);
    if (pa_threaded_mainloop_start(mainloop) < 0)
        firstAttemptOver = true;
}

bool SoundServer::hasOutput() const
{
    if (!firstAttemptOver.load()) {
        QElapsedTimer waited;
        waited.start();
        while (!firstAttemptOver.load() && waited.elapsed() < firstAttemptMs)
            QThread::usleep(200);
    }
    return connected.load() && outputs.load() > 0;
}

pa_context *SoundServer::connectedContext() const
{
    return context && pa_context_get_state(context) == PA_CONTEXT_READY ? context : nullptr;
}

void SoundServer::connect()
{
    // A disconnected context calls none of its pending callbacks.
    counting = false;
    if (context) {
        pa_context_set_state_callback(context, nullptr, nullptr);
        pa_context_set_subscribe_callback(context, nullptr, nullptr);
        pa_context_disconnect(context);
        pa_context_unref(context);
    }
    context = pa_context_new(pa_threaded_mainloop_get_api(mainloop), "Mirvalden");
    if (!context) {
        retryLater();
        return;
    }
    pa_context_set_state_callback(context, &SoundServer::contextChanged, this);
    // Never start a server of our own: the desktop's is the one to use.
    if (pa_context_connect(context, nullptr, PA_CONTEXT_NOAUTOSPAWN, nullptr) < 0)
        retryLater();
}

void SoundServer::retryLater()
{
    connected = false;
    outputs = 0;
    firstAttemptOver = true;
    if (retryPending)
        return;
    retryPending = true;
    pa_mainloop_api *api = pa_threaded_mainloop_get_api(mainloop);
    timeval when{};
    pa_gettimeofday(&when);
    pa_timeval_add(&when, pa_usec_t(retryMs) * PA_USEC_PER_MSEC);
    api->time_new(api, &when, &SoundServer::retryNow, this);
}

void SoundServer::retryNow(pa_mainloop_api *api, pa_time_event *event, const timeval *,
                           void *server)
{
    api->time_free(event);
    auto *self = static_cast<SoundServer *>(server);
    self->retryPending = false;
    self->connect();
}

void SoundServer::contextChanged(pa_context *context, void *server)
{
    auto *self = static_cast<SoundServer *>(server);
    switch (pa_context_get_state(context)) {
    case PA_CONTEXT_READY:
        pa_context_set_subscribe_callback(context, &SoundServer::serverChanged, self);
        if (pa_operation *operation = pa_context_subscribe(
                context, pa_subscription_mask_t(PA_SUBSCRIPTION_MASK_SINK), nullptr, nullptr))
            pa_operation_unref(operation);
        self->countOutputs();
        break;
    case PA_CONTEXT_FAILED:
    case PA_CONTEXT_TERMINATED:
        // The old context is let go by the next attempt, outside its own callback.
        self->retryLater();
        break;
    default:
        break;
    }
    pa_threaded_mainloop_signal(self->mainloop, 0);
}

void SoundServer::serverChanged(pa_context *, pa_subscription_event_type_t event, uint32_t,
                                void *server)
{
    if ((event & PA_SUBSCRIPTION_EVENT_FACILITY_MASK) == PA_SUBSCRIPTION_EVENT_SINK)
        static_cast<SoundServer *>(server)->countOutputs();
}

void SoundServer::countOutputs()
{
    if (counting) {
        countAgain = true; // the count under way may have missed this change
        return;
    }
    counted = 0;
    countAgain = false;
    if (pa_operation *operation =
            pa_context_get_sink_info_list(context, &SoundServer::outputCounted, this)) {
        pa_operation_unref(operation);
        counting = true;
    }
}

void SoundServer::outputCounted(pa_context *, const pa_sink_info *info, int last, void *server)
{
    auto *self = static_cast<SoundServer *>(server);
    if (!last && info) {
        ++self->counted;
        return;
    }
    self->counting = false;
    self->outputs = self->counted;
    self->connected = last > 0; // a negative last: the server went away while it counted
    self->firstAttemptOver = true;
    pa_threaded_mainloop_signal(self->mainloop, 0);
    if (self->connected && self->countAgain)
        self->countOutputs();
}
