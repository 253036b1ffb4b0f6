#pragma once

#include "folder_item.h"

#include <optional>
#include <string_view>

// The modal dialogs, the message box and quitting, behind small interfaces:
// the program installs the Qt implementation, tests a scripted one. Every
// call must come from the user-interface thread.
namespace platform {

class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The chosen file, or nothing when the user cancelled.
    virtual std::optional<FolderItem> openFile(std::string_view fileTypeFilter) = 0;
    virtual std::optional<FolderItem> saveFile(std::string_view typeHint,
                                               std::string_view suggestedName) = 0;
};

class MessageBoxes {
public:
    virtual ~MessageBoxes() = default;
    // Returns once the user has dismissed the box.
    virtual void show(std::string_view text) = 0;
    // The same for the report of a failure, which may look more alarming.
    virtual void showFailure(std::string_view text) { show(text); }
};

class Quitter {
public:
    virtual ~Quitter() = default;
    // Asks the event loop to end; returns to the caller first.
    virtual void quit(int exitCode) = 0;
};

struct Services {
    FileDialogs* dialogs = nullptr;
    MessageBoxes* messages = nullptr;
    Quitter* quitter = nullptr;
};

// Installs `services` for as long as the guard lives, then restores the
// ones installed before.
class ServicesGuard {
public:
    explicit ServicesGuard(const Services& services);
    ~ServicesGuard();
    ServicesGuard(const ServicesGuard&) = delete;
    ServicesGuard& operator=(const ServicesGuard&) = delete;

private:
    Services previous_;
};

// Raise ThreadAccessException off the user-interface thread and
// NilObjectException where no service is installed.
std::optional<FolderItem> getOpenFolderItem(std::string_view fileTypeFilter);
std::optional<FolderItem> getSaveFolderItem(std::string_view typeHint,
                                            std::string_view suggestedName);
void msgBox(std::string_view text);
void failureBox(std::string_view text);
void quit(int exitCode);

// Raises ThreadAccessException unless called on the thread of the
// application object (any thread while there is none).
void requireUiThread();

} // namespace platform
