/*
 * Each dialog method records its request in its own list and in `log`, then returns the next
 * queued answer; show and quit only record. Answers are taken from the front, so a test queues
 * them in the order the program will ask.
 */
#include "scripted_services.h"

#include <stdexcept>

namespace {
// An empty queue throws, so an unexpected dialog fails the test instead of passing as a cancel. A
// queued nullopt is the cancel.
std::optional<platform::FolderItem> take(std::deque<std::optional<QString>>& answers)
{
    if (answers.empty())
        throw std::logic_error("a dialog was shown that the test did not expect");
    const std::optional<QString> answer = answers.front();
    answers.pop_front();
    if (!answer)
        return std::nullopt;
    return platform::FolderItem(*answer);
}
} // namespace

// guard_ receives this object as each of its three service interfaces.
ScriptedServices::ScriptedServices() : guard_({this, this, this}) {}

std::optional<platform::FolderItem> ScriptedServices::openFile(std::string_view fileTypeFilter)
{
    openRequests.emplace_back(fileTypeFilter);
    log.push_back("open " + std::string(fileTypeFilter));
    return take(openAnswers);
}

std::optional<platform::FolderItem> ScriptedServices::saveFile(std::string_view typeHint,
                                                               std::string_view suggestedName)
{
    saveRequests.push_back({std::string(typeHint), std::string(suggestedName)});
    log.push_back("save " + std::string(typeHint) + " " + std::string(suggestedName));
    return take(saveAnswers);
}

void ScriptedServices::show(std::string_view text)
{
    messages.emplace_back(text);
    log.push_back("message " + std::string(text));
}

void ScriptedServices::quit(int exitCode)
{
    quits.push_back(exitCode);
    log.push_back("quit " + std::to_string(exitCode));
}
