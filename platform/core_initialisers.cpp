/*
 * Lists the start-up initialisers. Five of them build class descriptions by asking for them; the
 * last empties the file-type registry and empties it again at finalisation.
 */
#include "core_initialisers.h"

#include "application.h"
#include "file_types.h"
#include "menu_item.h"

namespace platform {

std::vector<runtime::Initialiser> coreInitialisers()
{
    return {
        [] { (void)MenuItem::classDescription(); },
        [] { (void)QuitMenuItem::classDescription(); },
        [] { (void)ApplicationMenuItem::classDescription(); },
        [] { (void)MenuBar::classDescription(); },
        [] { (void)Application::classDescription(); },
        [] {
            clearFileTypes();
            runtime::atFinalise(clearFileTypes);
        },
    };
}

} // namespace platform
