// libsndfile's virtual input and output on a Qt device, so that sound files are opened, written
// through temporary files and reported on the way the rest of the program does it.
#pragma once

#include <sndfile.h>

// The callbacks for a QIODevice * passed to sf_open_virtual as its user data. The device must be
// open and able to seek.
SF_VIRTUAL_IO deviceIo();
