// Each callback works on the QIODevice given as libsndfile's user data.
#include "deviceio.h"

#include <QIODevice>

#include <cstdio>

namespace {

// The void pointer must have been made from a QIODevice *, not from a derived class's pointer,
// since this cast adjusts nothing.
QIODevice &deviceOf(void *user)
{
    return *static_cast<QIODevice *>(user);
}

sf_count_t length(void *user)
{
    return deviceOf(user).size();
}

sf_count_t seek(sf_count_t offset, int whence, void *user)
{
    QIODevice &device = deviceOf(user);
    const qint64 base = whence == SEEK_CUR ? device.pos() : whence == SEEK_END ? device.size() : 0;
    // At position 10, SEEK_CUR with offset -12 gives -2: refused, and the position stays.
    if (base + offset < 0 || !device.seek(base + offset))
        return -1;
    return device.pos();
}

sf_count_t read(void *bytes, sf_count_t count, void *user)
{
    // QIODevice's -1 for an error becomes 0, a short count to libsndfile.
    return qMax<qint64>(0, deviceOf(user).read(static_cast<char *>(bytes), count));
}

sf_count_t write(const void *bytes, sf_count_t count, void *user)
{
    return qMax<qint64>(0, deviceOf(user).write(static_cast<const char *>(bytes), count));
}

sf_count_t tell(void *user)
{
    return deviceOf(user).pos();
}

} // namespace

SF_VIRTUAL_IO deviceIo()
{
    // Filled by position, so the order must match SF_VIRTUAL_IO's members.
    return {length, seek, read, write, tell};
}
