#pragma once

#include <QString>

#include <optional>
#include <sys/stat.h>

namespace platform {

// Why a file is no text file to read or write: a folder holds no text; a
// pipe or a device would hang a reading and, as the destination of a save,
// be replaced by a regular file.
struct NotAFile {
    int code;       // the errno that stands for it
    QString reason; // the sentence the user reads
};

// Empty for a regular file.
std::optional<NotAFile> notARegularFile(mode_t mode);

} // namespace platform
