/*
 * Builds the menu bar from one constant table of items. Each of the four builder methods scans
 * kMenuEntries for the rows bearing its number and makes them in table order, attaching each
 * either to the bar or to a top-level menu attached before it. The class description, registered
 * once in classDescription(), lets the framework create the bar and call its constructor and
 * builders by name. Menü() keeps the single bar in a function-local shared pointer, which the
 * start-up initialiser empties and a finaliser releases.
 */
#include "menue.h"

#include "platform/exceptions.h"
#include "platform/introspection.h"
#include "platform/runtime.h"

namespace {

enum class Kind { Plain, Quit, ApplicationMenu };

struct MenuEntry {
    // build() skips every row whose number differs from the one it is given.
    int builder; // Untitled0 .. Untitled3
    Kind kind;
    const char* name;
    const char* menu; // the top-level menu that receives the item; nullptr: the bar
    const char* text;
    const char* shortcut; // nullptr: never written
    bool autoEnable;
};

// In the order in which the builders make them.
constexpr MenuEntry kMenuEntries[] = {
    {0, Kind::Plain, "UntitledMenu3", nullptr, "", "", false},
    {1, Kind::Plain, "UntitledMenu2", nullptr, "Ablage", "", false},
    {1, Kind::Quit, "FileQuit", "UntitledMenu2", "Beenden", "Cmd+Q", true},
    {1, Kind::Plain, "UntitledMenu7", "UntitledMenu2", "", "", false},
    {2, Kind::Plain, "UntitledMenu0", nullptr, "Bearbeiten", "", false},
    {2, Kind::Plain, "EditUndo", "UntitledMenu0", "Undo", "Cmd+Z", false},
    {2, Kind::Plain, "UntitledMenu1", "UntitledMenu0", "-", nullptr, false},
    {2, Kind::Plain, "EditCut", "UntitledMenu0", "Ausschneiden", "Cmd+X", false},
    {2, Kind::Plain, "EditCopy", "UntitledMenu0", "Kopieren", "Cmd+C", false},
    {2, Kind::Plain, "EditPaste", "UntitledMenu0", "Einfügen", "Cmd+V", false},
    {2, Kind::Plain, "EditClear", "UntitledMenu0", "Löschen", "", false},
    {2, Kind::Plain, "UntitledMenu6", "UntitledMenu0", "", "", false},
    {2, Kind::ApplicationMenu, "UntitledMenu5", "UntitledMenu0", "", "", false},
    {3, Kind::Plain, "UntitledMenu4", nullptr, "", "", false},
};

// Quit and application-menu rows get their own classes; Plain, and any value the switch does not
// name, falls through to the general MenuItem.
const platform::ClassDescription& describing(Kind kind)
{
    switch (kind) {
    case Kind::Quit:
        return platform::QuitMenuItem::classDescription();
    case Kind::ApplicationMenu:
        return platform::ApplicationMenuItem::classDescription();
    case Kind::Plain:
        break;
    }
    return platform::MenuItem::classDescription();
}

std::shared_ptr<class Menü>& instance()
{
    // Function-local static: one pointer for the whole program, created on first use.
    static std::shared_ptr<class Menü> held;
    return held;
}

} // namespace

platform::ClassDescription Menü::describe()
{
    auto d = platform::ClassDescription::derivedFrom(platform::MenuBar::classDescription(), "Menü.Menü");
    d.make = [] { return new Menü; };
    d.replaceOperation("Constructor");
    d.named.push_back({"Constructor", {}, "", false, platform::invokerFor(&Menü::Constructor)});
    // Each builder is added as an operation and as a named invoker under its method's name, so it
    // can be called by that name.
    const std::pair<const char*, void (Menü::*)()> builders[] = {
        {"Untitled0", &Menü::Untitled0},
        {"Untitled1", &Menü::Untitled1},
        {"Untitled2", &Menü::Untitled2},
        {"Untitled3", &Menü::Untitled3},
    };
    for (const auto& [name, builder] : builders) {
        d.addOperation(name);
        d.named.push_back({name, {}, "", false, platform::invokerFor(builder)});
    }
    return d;
}

const platform::ClassDescription& Menü::classDescription()
{
    // registerClass runs only on the first call; later calls return the same registered
    // description.
    static const platform::ClassDescription& d = platform::registerClass(describe());
    return d;
}

void Menü::Constructor()
{
    // The bar receives its top-level menus in this builder order.
    Untitled0();
    Untitled1();
    Untitled2();
    Untitled3();
}

void Menü::Untitled0()
{
    build(0);
}

void Menü::Untitled1()
{
    build(1);
}

void Menü::Untitled2()
{
    build(2);
}

void Menü::Untitled3()
{
    build(3);
}

void Menü::build(int builder)
{
    for (const MenuEntry& entry : kMenuEntries) {
        if (entry.builder != builder)
            continue;
        std::unique_ptr<platform::MenuItem> item =
            platform::createAs<platform::MenuItem>(describing(entry.kind));
        item->Constructor();
        item->setName(QString::fromUtf8(entry.name));
        item->setAutoEnable(entry.autoEnable);
        item->setText(QString::fromUtf8(entry.text));
        item->setVisible(true);
        // An empty shortcut string is still written; only a null one skips the call.
        if (entry.shortcut)
            item->setKeyboardShortcut(QString::fromUtf8(entry.shortcut));
        // A row without a parent is a top-level menu and goes straight onto the bar.
        if (!entry.menu) {
            append(std::move(item));
            continue;
        }
        // Looked up afresh for every item: the builder keeps no menu of its own.
        platform::MenuItem* menu = child(QString::fromUtf8(entry.menu));
        // Parent rows come before their children in the table, so the parent is already attached
        // when a child asks for it; for example, builder 1 appends UntitledMenu2 before FileQuit
        // looks it up.
        if (!menu)
            throw platform::NilObjectException("Das Menü „" + std::string(entry.menu) + "“ fehlt.");
        menu->append(std::move(item));
    }
}

std::shared_ptr<class Menü> Menü()
{
    std::shared_ptr<class Menü>& held = instance();
    if (!held) {
        std::shared_ptr<class Menü> bar = platform::createAs<class Menü>(Menü::classDescription());
        bar->Constructor();
        held = std::move(bar);
    }
    return held;
}

void initialiseMenueInstance()
{
    instance().reset();
    platform::runtime::atFinalise([] { instance().reset(); });
}
