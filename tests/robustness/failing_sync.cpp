// Preloaded into the conversion driver: every sync fails with the error
// number in FAILING_SYNC_ERRNO, as on a network share, a full quota or a
// failing disk, where the writes went into the cache and succeeded and only
// the sync finds that the data never arrived.
#include <cerrno>
#include <cstdlib>

namespace {

int failure()
{
    const char* number = std::getenv("FAILING_SYNC_ERRNO");
    return number ? std::atoi(number) : EIO;
}

} // namespace

extern "C" int fdatasync(int)
{
    errno = failure();
    return -1;
}

extern "C" int fsync(int)
{
    errno = failure();
    return -1;
}
