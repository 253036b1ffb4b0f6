/*
 * Lays out the main window: Event_Layout gives it the shared menu bar and the fixed window
 * settings in kWindow, and Event_CreateControls builds two push buttons and three labels from the
 * constant tables kButtons and kLabels. Each control is made from its class description,
 * constructed, registered in the window under its name, and only then fetched back by that name to
 * receive its settings. The name in a table entry is therefore both the registry key and the
 * control's own name. Each button is also tied to one of the window's own action methods.
 */
#include "fenster1.h"

#include "menue.h"
#include "platform/bound_operation.h"
#include "platform/object_cast.h"
#include "platform/ui/label.h"
#include "platform/ui/push_button.h"

namespace {

// A fixed 380 by 193 window: not resizable, with no maximise or full-screen button, and with its
// menu bar shown.
const platform::WindowProperties kWindow{
    .width = 380,
    .height = 193,
    .minWidth = 64,
    .minHeight = 64,
    .maxWidth = 32000,
    .maxHeight = 32000,
    .type = 0,
    .title = "Adressfähre v1.0.1",
    .closeButton = true,
    .maximizeButton = false,
    .minimizeButton = true,
    .fullScreenButton = false,
    .resizable = false,
    .composited = false,
    .platformDefinitionCode = 0,
    .fullScreen = false,
    .defaultLocation = 0,
    .visible = true,
    .hasBackColor = false,
    .backColor = QColor(0xFF, 0xFF, 0xFF),
    .menuBarVisible = true,
    .liveResize = false,
};

struct ButtonEntry {
    platform::PushButtonProperties properties;
    // Member-function pointer that CreateControls binds to this window, so each entry must name a
    // Fenster1 method taking a PushButton&.
    void (Fenster1::*action)(platform::PushButton&);
};

// In the order of creation. Settings not named here are those that every
// control of the window shares: visible, enabled, the system font, no
// tooltip, tab stop on.
const ButtonEntry kButtons[] = {
    {{.control = {.name = "btn_quit", .left = 291, .top = 153, .width = 69, .height = 20,
                  .caption = "Ende", .fontSize = 12, .tabIndex = 0}},
     &Fenster1::btn_quit_Action},
    {{.control = {.name = "btn_datei", .left = 20, .top = 101, .width = 196, .height = 20,
                  .caption = "Finorama-Datei auswählen", .fontSize = 12, .tabIndex = 2}},
     &Fenster1::btn_datei_Action},
};

// Labels get no handler; the third breaks its long text over its 53-pixel height through
// multiline, and the second starts with an empty caption.
const platform::LabelProperties kLabels[] = {
    {.control = {.name = "StaticText1", .left = 20, .top = 14, .width = 353, .height = 20,
                 .caption = "Konvertierung von Adressdaten aus Finorama für Kontolux",
                 .fontSize = 12, .tabIndex = 3}},
    {.control = {.name = "StaticText3", .left = 159, .top = 165, .width = 212, .height = 20,
                 .caption = "", .fontSize = 12, .tabIndex = 6}},
    {.control = {.name = "StaticText5", .left = 19, .top = 36, .width = 352, .height = 53,
                 .caption = "Die Daten müssen aus Finorama im csv-Format exportiert werden und "
                            "diese Datei dann mit \"Datei auswählen\" ausgewählt werden. Danach "
                            "wird eine Datei erzeugt, die Sie in Kontolux über den Menüpunkt "
                            "\"Ablage/Importieren/Empfängerliste\" eingeladen werden kann.",
                 .fontSize = 9, .tabIndex = 8},
     .multiline = true},
};

} // namespace

void Fenster1::Event_Layout()
{
    // Menü() hands out one shared bar, so this window gets the same instance that the application
    // object receives at start-up.
    setMenuBar(Menü());
    applyProperties(kWindow);
}

void Fenster1::Event_CreateControls()
{
    CreateControls();
}

void Fenster1::CreateControls()
{
    for (const ButtonEntry& entry : kButtons) {
        const QString name = QString::fromStdString(entry.properties.control.name);
        // registerControl takes ownership of the created control, so after the move it is reached
        // only through control(name).
        std::unique_ptr<platform::Control> created = createControl(platform::PushButton::classDescription());
        created->Constructor();
        registerControl(name, std::move(created));
        // Settings come after registration, because the control is found again by the name it was
        // registered under.
        platform::cast<platform::PushButton>(control(name)).applyProperties(entry.properties);
        // The bound operation calls the entry's method on this Fenster1 when the button acts.
        platform::cast<platform::PushButton>(control(name))
            .addActionHandler(platform::bindOperation(this, entry.action));
    }
    for (const platform::LabelProperties& properties : kLabels) {
        const QString name = QString::fromStdString(properties.control.name);
        std::unique_ptr<platform::Control> created = createControl(platform::Label::classDescription());
        created->Constructor();
        registerControl(name, std::move(created));
        platform::cast<platform::Label>(control(name)).applyProperties(properties);
    }
}

// Nothing happens on opening; all set-up is done in the layout and control events.
void Fenster1::Event_Open() {}
