/*
 * Regular files pass; a folder gets EISDIR and every other kind of file gets EINVAL.
 */
#include "file_kind.h"

#include <cerrno>

namespace platform {

std::optional<NotAFile> notARegularFile(mode_t mode)
{
    if (S_ISREG(mode))
        return std::nullopt;
    if (S_ISDIR(mode))
        return NotAFile{EISDIR, QStringLiteral("Es ist ein Ordner.")};
    return NotAFile{EINVAL, QStringLiteral("Es ist keine gewöhnliche Datei.")};
}

} // namespace platform
