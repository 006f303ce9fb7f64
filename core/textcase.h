// Upper-casing that keeps every character in its place.
#pragma once

#include <QString>

// Upper-cases character by character, so the text keeps its length and positions stay valid
// ("ß" stays "ß" instead of becoming "SS").
QString upperSameLength(QStringView text);
