#pragma once

// Small helpers for tests that put files into a QTemporaryDir and look at
// what the program left there.

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QStringList>

#include <csignal>
#include <map>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/stat.h>
#if __has_include(<sys/sysmacros.h>)
#include <sys/sysmacros.h> // major and minor on Linux
#endif
#include <unistd.h>

namespace fixtures {

// Writes `bytes` exactly as given; false when the file cannot be written.
inline bool writeFile(const QString& path, std::string_view bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    const auto size = static_cast<qint64>(bytes.size());
    return file.write(bytes.data(), size) == size;
}

// The bytes of a file; empty when it cannot be read.
inline std::string readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray bytes = file.readAll();
    return std::string(bytes.constData(), static_cast<std::size_t>(bytes.size()));
}

// Every entry of a folder, hidden ones included, sorted by name.
inline QStringList entryNames(const QString& folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                      | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

// True when a file can be created in `folder` although its mode forbids it,
// as for root: a read-only folder then shows no failure.
inline bool permissionsAreIgnored(const QString& folder)
{
    const QString probe = folder + QStringLiteral("/.probe");
    QFile file(probe);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    file.close();
    QFile::remove(probe);
    return true;
}

// Caps the size of every file this process writes, as a full disk would:
// writes past `bytes` fail with EFBIG instead of raising SIGXFSZ. Restores the
// limit and the signal's disposition when it goes.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        ::getrlimit(RLIMIT_FSIZE, &previous_);
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = previous_;
        limit.rlim_cur = bytes;
        ::setrlimit(RLIMIT_FSIZE, &limit);
    }
    ~FileSizeLimit()
    {
        ::setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = SIG_DFL;
};

// What stands at `path`, following links: a regular file's content, or the
// kind of anything else, which is never opened (a pipe would block).
inline std::string contentOrKind(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return "<nothing>";
    if (S_ISREG(info.st_mode))
        return readFile(path);
    if (S_ISDIR(info.st_mode))
        return "<folder>";
    if (S_ISFIFO(info.st_mode))
        return "<pipe>";
    if (S_ISCHR(info.st_mode))
        return "<device " + std::to_string(major(info.st_rdev)) + ","
               + std::to_string(minor(info.st_rdev)) + ">";
    return "<special>";
}

// Every entry below `root`: a link as the link it is and what it points
// to, anything else as contentOrKind gives it. What a failed write must
// leave exactly as it found it.
inline std::map<QString, std::string> snapshot(const QString& root)
{
    std::map<QString, std::string> files;
    QDirIterator it(root, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        const QFileInfo entry(path);
        files[path] = entry.isSymLink()
                          ? "<link to " + entry.symLinkTarget().toStdString() + "> "
                                + contentOrKind(path)
                          : contentOrKind(path);
    }
    return files;
}

// Destinations that cannot be created: in a folder that does not exist, and
// below a file standing where the folder should be.
inline QString inMissingFolder(const QString& root)
{
    return root + "/fehlt/KLIENTEN.TAB";
}

inline QString belowAFile(const QString& root)
{
    writeFile(root + "/datei", "x");
    return root + "/datei/KLIENTEN.TAB";
}

// An earlier client file at the destination, which a failed write must leave
// as it was.
inline QString withOldClientFile(const QString& folder)
{
    const QString destination = folder + "/KLIENTEN.TAB";
    writeFile(destination, "CLIENT\talt\t\t\t\t\t\t \n");
    return destination;
}

// An earlier client file in a folder that may not be written; the caller
// makes it writable again (makeFoldersWritable) before the folder goes.
inline QString inReadOnlyFolder(const QString& root)
{
    QDir(root).mkdir("nur-lesen");
    const QString destination = withOldClientFile(root + "/nur-lesen");
    ::chmod(QFile::encodeName(root + "/nur-lesen").constData(), 0555);
    return destination;
}

// Makes every folder below `root` writable again, so that a test that took
// away write access can still have its QTemporaryDir removed.
inline void makeFoldersWritable(const QString& root)
{
    QDirIterator it(root, QDir::Dirs | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        ::chmod(QFile::encodeName(it.next()).constData(), 0755);
}

} // namespace fixtures
