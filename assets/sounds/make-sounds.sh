#!/usr/bin/env bash
# Makes the player's nine feedback sounds: short, friendly cues synthesised with SoX, and two
# cheers spoken by espeak-ng's Swedish voice. All are 16-bit mono WAV data at 22050 Hz under the
# names the player copies at start ("*.lju").
#
#   make-sounds.sh OUTPUT_DIR LICENCE_SOURCE
set -euo pipefail

out=$1
licence=$2
mkdir -p "$out"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

# Every sound leaves here in the same shape, whatever made it.
format=(-r 22050 -c 1 -b 16 -e signed-integer)

# A synthesised piece made of the given number of voices (one channel each, mixed down by a
# "remix" among the effects); the remaining arguments are the effects, "synth" first.
piece()
{
    local name=$1 voices=$2
    shift 2
    sox -q -R -r 22050 -c "$voices" -n "${format[@]}" "$scratch/$name.wav" "$@"
}

finish()
{
    local name=$1 level=$2
    shift 2
    sox -q -R "$@" "${format[@]}" -t wav "$out/$name.lju" norm "$level"
}

# Pling: a bright little bell, a sixth and a double octave over G6, dying away fast.
piece pling 2 synth 0.2 sine 1568 sine 2637 remix - fade h 0.002 0.2 0.19
finish Pling -4 "$scratch/pling.wav"

# Klick: a soft wooden tick.
piece klick 2 synth 0.04 sine 900 pinknoise remix 1v0.8,2v0.2 lowpass 3000 fade h 0 0.04 0.038
finish Klick -9 "$scratch/klick.wav"

# Fanfar: a happy rising C major arpeggio that ends on a held chord.
note()
{
    local name=$1 length=$2
    shift 2
    local tones=()
    for f in "$@"; do tones+=(sawtooth "$f"); done
    piece "$name" $# synth "$length" "${tones[@]}" remix - lowpass 2500 fade q 0.01 "$length" 0.05
}
note f1 0.13 523
note f2 0.13 659
note f3 0.13 784
note f4 0.75 1047 784 659
sox -q -R "$scratch"/f{1,2,3,4}.wav "$scratch/fanfar-dry.wav"
sox -q -R "$scratch/fanfar-dry.wav" "$scratch/fanfar.wav" gain -6 reverb 25 \
    fade q 0.005 "$(soxi -D "$scratch/fanfar-dry.wav")" 0.3
finish Fanfar -3 "$scratch/fanfar.wav"

# Sorry: a gentle descending "aww", three soft steps down and a sighing slide with a wobble.
piece s1 1 synth 0.3 triangle 440 lowpass 1500 fade q 0.02 0.3 0.05
piece s2 1 synth 0.3 triangle 415 lowpass 1500 fade q 0.02 0.3 0.05
piece s3 1 synth 0.3 triangle 392 lowpass 1500 fade q 0.02 0.3 0.05
piece s4 1 synth 0.9 triangle 370-311 lowpass 1500 tremolo 5 30 fade q 0.02 0.9 0.4
sox -q -R "$scratch"/s{1,2,3,4}.wav "$scratch/sorry.wav"
finish Sorry -4 "$scratch/sorry.wav"

# One hand clap: a short burst of band-passed noise.
piece clap 1 synth 0.06 whitenoise bandpass 1400 700 fade h 0 0.06 0.055

# Clap: three claps, "klapp, klapp, klapp".
sox -q -R "$scratch/clap.wav" "$scratch/clap3.wav" pad 0 0.16 repeat 2
finish Clap -3 "$scratch/clap3.wav"

# Applaud: a small class clapping, several clappers at their own pace mixed together.
clapper()
{
    local name=$1 start=$2 gap=$3 times=$4 pitch=$5
    sox -q -R "$scratch/clap.wav" "$scratch/$name.wav" pitch "$pitch" pad 0 "$gap" repeat "$times" \
        pad "$start" trim 0 2.0
}
clapper c1 0.00 0.17 8 0
clapper c2 0.05 0.21 7 -300
clapper c3 0.11 0.19 7 200
clapper c4 0.03 0.23 6 -150
clapper c5 0.14 0.15 9 350
sox -q -R -m "$scratch"/c{1,2,3,4,5}.wav "$scratch/applaud.wav" gain -6 reverb 20 fade q 0.02 2.0 0.6
finish Applaud -3 "$scratch/applaud.wav"

# Bang: a soft pop, a falling thump with a puff of air.
piece bang 2 synth 0.15 sine 220-60 brownnoise remix 1v0.8,2v0.3 lowpass 1200 fade h 0.002 0.15 0.13
finish Bang -4 "$scratch/bang.wav"

# The two cheers, in the Swedish voice, without the silence the voice leaves around them.
speak()
{
    local name=$1 pitch=$2 speed=$3 text=$4
    espeak-ng -v sv -p "$pitch" -s "$speed" -w "$scratch/$name-raw.wav" "$text"
    sox -q -R "$scratch/$name-raw.wav" "$scratch/$name.wav" \
        silence 1 0.01 0.5% reverse silence 1 0.01 0.5% reverse pad 0.02 0.05
}
speak yahoo 75 150 "Jippi!"
finish Yahoo -3 "$scratch/yahoo.wav"
speak ohnej 45 130 "Oh nej!"
finish Oh_nej -3 "$scratch/ohnej.wav"

cp "$licence" "$out/Sounds-LICENSE.txt"
