#pragma once

#include "platform/services.h"

namespace platform {

// The dialogs, message boxes and quitting on Qt Widgets. Dialogs and boxes
// are modal for the window in front and carry its title.
class QtServices : public FileDialogs, public MessageBoxes, public Quitter {
public:
    std::optional<FolderItem> openFile(std::string_view fileTypeFilter) override;
    std::optional<FolderItem> saveFile(std::string_view typeHint,
                                       std::string_view suggestedName) override;
    void show(std::string_view text) override;
    void showFailure(std::string_view text) override;
    // Ends the event loop with `exitCode`; the program ends once its
    // finalisers have run.
    void quit(int exitCode) override;
};

} // namespace platform
