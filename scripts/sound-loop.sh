# shellcheck shell=bash
# Sourced by scripts/test and scripts/repeat-tests, not run: the private PulseAudio server the
# sound tests play into and record from. Its null output "vspeaker" plays into nothing, and the
# input "vmic" hears what it plays.
#
# A script sets its EXIT trap to call stop_sound_loop before it calls start_sound_loop, so that
# a server that started halfway is stopped too.

sound_loop_dir=""

start_sound_loop()
{
    export XDG_RUNTIME_DIR
    XDG_RUNTIME_DIR=$(mktemp -d) # mode 0700, as the server wants it
    sound_loop_dir=$XDG_RUNTIME_DIR
    pulseaudio --daemonize=yes --exit-idle-time=-1 --disallow-exit -n \
        --load=module-native-protocol-unix --load="module-null-sink sink_name=vspeaker" \
        --load="module-remap-source source_name=vmic master=vspeaker.monitor" 2>/dev/null
    pactl set-default-sink vspeaker
    pactl set-default-source vmic
    export MIRV_REQUIRE_SOUND_LOOP=1
}

stop_sound_loop()
{
    # Only a server of our own: without a private folder, --kill would reach the user's server.
    if [ -n "$sound_loop_dir" ]; then
        XDG_RUNTIME_DIR=$sound_loop_dir pulseaudio --kill 2>/dev/null || true
        rm -rf "$sound_loop_dir"
        sound_loop_dir=""
    fi
}
