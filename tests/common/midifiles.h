// Standard MIDI files made in tests: one note of a known pitch and length.
#pragma once

#include <QByteArray>

// A type-0 file at the default tempo (a quarter note is 0.5 s, 480 ticks): a flute plays the
// note (69 is A4, 440 Hz) at full velocity for the given time.
inline QByteArray makeMidiNote(int note, int milliseconds)
{
    const auto variableLength = [](quint32 value) {
        QByteArray bytes(1, char(value & 0x7F));
        while (value >>= 7)
            bytes.prepend(char(0x80 | (value & 0x7F)));
        return bytes;
    };
    const quint32 ticks = quint32(milliseconds) * 480 / 500;
    QByteArray track;
    track += QByteArray::fromHex("00c049"); // program 73, flute
    track += QByteArray(1, '\0') + QByteArray::fromHex("90") + char(note) + char(127);
    track += variableLength(ticks) + QByteArray::fromHex("80") + char(note) + char(0);
    track += QByteArray::fromHex("00ff2f00"); // end of track

    const auto big32 = [](quint32 value) {
        return QByteArray(1, char(value >> 24)) + char(value >> 16) + char(value >> 8)
            + char(value);
    };
    return QByteArray("MThd") + big32(6)
        + QByteArray::fromHex("000000010"
                              "1e0")
        + "MTrk" + big32(quint32(track.size())) + track;
}
