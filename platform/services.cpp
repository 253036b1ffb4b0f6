/*
 * Holds one process-wide Services record that ServicesGuard swaps in and restores, and forwards
 * each free function to its installed service after need checks the thread and the pointer.
 */
#include "services.h"

#include "exceptions.h"

#include <QCoreApplication>
#include <QThread>

namespace platform {

namespace {

Services& installed()
{
    static Services services;
    return services;
}

template <typename T>
T& need(T* service)
{
    requireUiThread();
    // The thread check comes first, so a call off the UI thread raises ThreadAccessException even
    // when nothing is installed.
    if (!service)
        throw NilObjectException("Die Benutzeroberfläche steht nicht bereit.");
    return *service;
}

} // namespace

ServicesGuard::ServicesGuard(const Services& services) : previous_(installed())
{
    installed() = services;
}

ServicesGuard::~ServicesGuard()
{
    // The guard restores a saved copy, so nested guards must end in the reverse order of their
    // creation to bring back each earlier set.
    installed() = previous_;
}

void requireUiThread()
{
    const QCoreApplication* app = QCoreApplication::instance();
    if (app && QThread::currentThread() != app->thread())
        throw ThreadAccessException();
}

std::optional<FolderItem> getOpenFolderItem(std::string_view fileTypeFilter)
{
    return need(installed().dialogs).openFile(fileTypeFilter);
}

std::optional<FolderItem> getSaveFolderItem(std::string_view typeHint,
                                            std::string_view suggestedName)
{
    return need(installed().dialogs).saveFile(typeHint, suggestedName);
}

void msgBox(std::string_view text)
{
    need(installed().messages).show(text);
}

void failureBox(std::string_view text)
{
    need(installed().messages).showFailure(text);
}

void quit(int exitCode)
{
    need(installed().quitter).quit(exitCode);
}

} // namespace platform
