#pragma once

#include "platform/services.h"

#include <deque>
#include <optional>
#include <string>
#include <vector>

// Answers the dialogs from a script and records what the program shows and
// asks, so that tests run the program's steps without a display. Installs
// itself for its lifetime.
class ScriptedServices : public platform::FileDialogs,
                         public platform::MessageBoxes,
                         public platform::Quitter {
public:
    ScriptedServices();

    // Queued answers, taken in order; an empty optional cancels the dialog.
    std::deque<std::optional<QString>> openAnswers;
    std::deque<std::optional<QString>> saveAnswers;

    struct SaveRequest {
        std::string typeHint;
        std::string suggestedName;
    };
    std::vector<std::string> openRequests; // the filters passed
    std::vector<SaveRequest> saveRequests;
    std::vector<std::string> messages;
    std::vector<int> quits;
    // Everything above in the order it happened: "open special/any",
    // "save text/plain KLIENTEN.TAB", "message Fertig", "quit 0".
    std::vector<std::string> log;

    std::optional<platform::FolderItem> openFile(std::string_view fileTypeFilter) override;
    std::optional<platform::FolderItem> saveFile(std::string_view typeHint,
                                                 std::string_view suggestedName) override;
    void show(std::string_view text) override;
    void quit(int exitCode) override;

private:
    platform::ServicesGuard guard_;
};
