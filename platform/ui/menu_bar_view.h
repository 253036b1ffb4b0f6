#pragma once

#include <QKeySequence>
#include <QString>

#include <memory>

class QMenuBar;
class QWidget;

namespace platform {

class MenuBar;

// Draws the menu model as a QMenuBar. The model is read once: the program
// never changes a menu after building it. Menus and items with an empty text
// are not shown, the text "-" is a separator line, and an item is enabled
// only when its kind brings an action, since the program attaches none.
std::unique_ptr<QMenuBar> renderMenuBar(const MenuBar& model, QWidget* parent);

// "Cmd+Q" and the like as the platform's key sequence; "Cmd" is the
// platform's command key (Ctrl outside macOS).
QKeySequence keySequence(const QString& shortcutText);

} // namespace platform
