#!/usr/bin/env bash
# Makes the sound fixtures that SoX cannot write on Debian: ton-660.mp3, a one-second 660 Hz tone
# at half scale as MP3 (22050 Hz mono, 32 kbit/s) with an ID3 tag in front, as teachers' MP3
# files often have. Needs gstreamer1.0-tools and gstreamer1.0-plugins-good (lame, id3v2mux).
#
#   make-sound-fixtures.sh [OUTPUT_DIR]
set -euo pipefail

out=${1:-$(dirname "$0")}
gst-launch-1.0 -q audiotestsrc wave=sine freq=660 volume=0.5 num-buffers=22 samplesperbuffer=1024 \
    ! audio/x-raw,rate=22050,channels=1 ! audioconvert \
    ! lamemp3enc target=bitrate bitrate=32 cbr=true ! id3v2mux \
    ! filesink location="$out/ton-660.mp3"
