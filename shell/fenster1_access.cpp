/*
 * Looks up Fenster1's controls and menu items by name on each call. The control accessors ask
 * Window::control for a direct child of the content area. The menu accessors go through
 * fromMenuBar to the attached MenuBar model. Each result passes through platform::cast to the
 * declared type. Nothing is cached, so every call sees the controls and bar as they are at that
 * moment, including after setMenuBar swaps the bar.
 */
#include "fenster1.h"

#include "platform/exceptions.h"
#include "platform/menu_item.h"
#include "platform/object_cast.h"
#include "platform/ui/label.h"
#include "platform/ui/push_button.h"

// Each accessor looks its item up afresh and keeps nothing. The menu
// accessors search the whole bar, so items inside a menu are found too.

namespace {

QObject* fromMenuBar(const platform::Window& window, const char* name)
{
    // menuBar itself raises ThreadAccessException off the user-interface thread.
    platform::MenuBar* bar = window.menuBar();
    // Without an attached bar the accessor raises NilObjectException instead of searching.
    if (!bar)
        throw platform::NilObjectException("Das Fenster hat keine Menüleiste.");
    // The names are ASCII literals, so converting them from Latin-1 keeps them exactly.
    return bar->findItem(QString::fromLatin1(name));
}

} // namespace

platform::PushButton& Fenster1::btn_quit()
{
    return platform::cast<platform::PushButton>(control(QStringLiteral("btn_quit")));
}

platform::PushButton& Fenster1::btn_datei()
{
    return platform::cast<platform::PushButton>(control(QStringLiteral("btn_datei")));
}

platform::Label& Fenster1::StaticText1()
{
    return platform::cast<platform::Label>(control(QStringLiteral("StaticText1")));
}

platform::Label& Fenster1::StaticText3()
{
    return platform::cast<platform::Label>(control(QStringLiteral("StaticText3")));
}

platform::Label& Fenster1::StaticText5()
{
    return platform::cast<platform::Label>(control(QStringLiteral("StaticText5")));
}

platform::MenuItem& Fenster1::UntitledMenu4()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "UntitledMenu4"));
}

platform::MenuItem& Fenster1::UntitledMenu0()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "UntitledMenu0"));
}

// The cast target matches the ApplicationMenuItem result type given for this operation in the
// description table.
platform::ApplicationMenuItem& Fenster1::UntitledMenu5()
{
    return platform::cast<platform::ApplicationMenuItem>(fromMenuBar(*this, "UntitledMenu5"));
}

platform::MenuItem& Fenster1::UntitledMenu6()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "UntitledMenu6"));
}

platform::MenuItem& Fenster1::EditClear()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "EditClear"));
}

platform::MenuItem& Fenster1::EditPaste()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "EditPaste"));
}

platform::MenuItem& Fenster1::EditCopy()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "EditCopy"));
}

platform::MenuItem& Fenster1::EditCut()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "EditCut"));
}

platform::MenuItem& Fenster1::UntitledMenu1()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "UntitledMenu1"));
}

platform::MenuItem& Fenster1::EditUndo()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "EditUndo"));
}

platform::MenuItem& Fenster1::UntitledMenu2()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "UntitledMenu2"));
}

platform::MenuItem& Fenster1::UntitledMenu7()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "UntitledMenu7"));
}

platform::QuitMenuItem& Fenster1::FileQuit()
{
    // The cast target matches the QuitMenuItem result type given for this operation in the
    // description table.
    return platform::cast<platform::QuitMenuItem>(fromMenuBar(*this, "FileQuit"));
}

platform::MenuItem& Fenster1::UntitledMenu3()
{
    return platform::cast<platform::MenuItem>(fromMenuBar(*this, "UntitledMenu3"));
}
