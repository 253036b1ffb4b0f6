/*
 * Turns the menu model into Qt menus. renderMenuBar makes one QMenu per top-level item, and
 * addItems walks each item's children recursively, making a separator, a submenu or an action for
 * each. An action takes its name, shortcut, visibility, enabled state and role from its item. When
 * triggered, it calls the item's Action through guarded, with a failure message that names the
 * item's text.
 */
#include "menu_bar_view.h"

#include "platform/menu_item.h"
#include "platform/report.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QRegularExpression>

namespace platform {

namespace {

// Qt reads a single & as a mnemonic marker, so doubling it shows the character itself: "Save &
// Exit" becomes "Save && Exit".
QString shownText(const MenuItem& item)
{
    QString text = item.text();
    return text.replace(QLatin1Char('&'), QStringLiteral("&&"));
}

bool shown(const MenuItem& item)
{
    return item.visible() && !item.text().isEmpty();
}

// These roles let Qt place quit and application items where the platform expects them, such as the
// application menu on macOS.
QAction::MenuRole role(const MenuItem& item)
{
    if (qobject_cast<const QuitMenuItem*>(&item))
        return QAction::QuitRole;
    if (qobject_cast<const ApplicationMenuItem*>(&item))
        return QAction::ApplicationSpecificRole;
    return QAction::NoRole;
}

void configure(QAction& action, MenuItem& item)
{
    action.setObjectName(item.name());
    action.setShortcut(keySequence(item.keyboardShortcut()));
    action.setVisible(shown(item));
    action.setEnabled(item.hasAction());
    action.setMenuRole(role(item));
    // The QPointer becomes null once the MenuItem is destroyed, so a later trigger does nothing.
    // The action is the context, so the connection ends with it.
    QObject::connect(&action, &QAction::triggered, &action, [model = QPointer<MenuItem>(&item)] {
        if (model)
            guarded([&] { model->Action(); }, "„" + model->text().toStdString() + "“ ist fehlgeschlagen.");
    });
}

void addItems(QMenu& menu, const MenuItem& parent)
{
    for (MenuItem* item : parent.items()) {
        // Checked before the children: an item titled "-" is a separator even if it has items.
        // Visibility uses visible() alone, since its text is never empty.
        if (item->text() == QLatin1String("-")) {
            QAction* line = menu.addSeparator();
            line->setObjectName(item->name());
            line->setVisible(item->visible());
        } else if (!item->items().isEmpty()) {
            QMenu* sub = menu.addMenu(shownText(*item));
            sub->setObjectName(item->name());
            sub->menuAction()->setVisible(shown(*item));
            addItems(*sub, *item);
        } else {
            configure(*menu.addAction(shownText(*item)), *item);
        }
    }
}

} // namespace

std::unique_ptr<QMenuBar> renderMenuBar(const MenuBar& model, QWidget* parent)
{
    auto bar = std::make_unique<QMenuBar>(parent);
    bar->setObjectName(model.name());
    for (MenuItem* top : model.items()) {
        QMenu* menu = bar->addMenu(shownText(*top));
        menu->setObjectName(top->name());
        menu->menuAction()->setVisible(shown(*top));
        addItems(*menu, *top);
    }
    return bar;
}

// "cmd+Shift+S" becomes "Ctrl+Shift+S", while \b leaves a "Cmd" inside a longer word alone. In
// portable text, Qt maps Ctrl to the Command key on macOS.
QKeySequence keySequence(const QString& shortcutText)
{
    static const QRegularExpression command(QStringLiteral("\\bCmd\\b"),
                                            QRegularExpression::CaseInsensitiveOption);
    QString portable = shortcutText;
    portable.replace(command, QStringLiteral("Ctrl"));
    return QKeySequence::fromString(portable, QKeySequence::PortableText);
}

} // namespace platform
