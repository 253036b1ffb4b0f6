/*
 * Registers the menu kinds with the introspection registry and keeps the items as a tree of
 * QObject children. Each classDescription builds its description on its first call and keeps the
 * registered reference in a function-local static. The three derived kinds copy MenuItem's
 * description and change only the name and the factory. Every accessor checks the calling thread,
 * then reads or writes a plain field or the QObject parent links.
 */
#include "menu_item.h"

#include "class_description.h"
#include "exceptions.h"
#include "services.h"

namespace platform {

namespace {

ClassDescription describeMenuItem()
{
    ClassDescription d;
    d.runtimeName = "MenuItem";
    d.make = [] { return new MenuItem; };
    for (const char* op : {"Constructor", "Name", "SetName", "AutoEnable", "SetAutoEnable", "Text",
                           "SetText", "Visible", "SetVisible", "KeyboardShortcut",
                           "SetKeyboardShortcut", "Append", "Items", "Child", "FindItem", "Action"})
        d.addOperation(op);
    d.properties = {"name", "autoEnable", "text", "visible", "keyboardShortcut"};
    return d;
}

template <typename T>
ClassDescription describeMenuKind(const char* runtimeName)
{
    // Calling MenuItem::classDescription() here registers the base before any derived kind,
    // whichever is asked for first.
    ClassDescription d = ClassDescription::derivedFrom(MenuItem::classDescription(), runtimeName);
    d.make = [] { return new T; };
    return d;
}

} // namespace

MenuItem::MenuItem() = default;
MenuItem::~MenuItem() = default;

const ClassDescription& MenuItem::classDescription()
{
    // The static initialiser runs registerClass once, on the first call.
    static const ClassDescription& d = registerClass(describeMenuItem());
    return d;
}

void MenuItem::Constructor()
{
    requireUiThread();
}

QString MenuItem::name() const
{
    requireUiThread();
    return objectName();
}

void MenuItem::setName(const QString& value)
{
    requireUiThread();
    // The name is the QObject object name, which child and findItem search by.
    setObjectName(value);
}

bool MenuItem::autoEnable() const
{
    requireUiThread();
    return autoEnable_;
}

void MenuItem::setAutoEnable(bool value)
{
    requireUiThread();
    autoEnable_ = value;
}

QString MenuItem::text() const
{
    requireUiThread();
    return text_;
}

void MenuItem::setText(const QString& value)
{
    requireUiThread();
    text_ = value;
}

bool MenuItem::visible() const
{
    requireUiThread();
    return visible_;
}

void MenuItem::setVisible(bool value)
{
    requireUiThread();
    visible_ = value;
}

QString MenuItem::keyboardShortcut() const
{
    requireUiThread();
    return keyboardShortcut_;
}

void MenuItem::setKeyboardShortcut(const QString& value)
{
    requireUiThread();
    keyboardShortcut_ = value;
}

void MenuItem::append(std::unique_ptr<MenuItem> child)
{
    requireUiThread();
    if (!child)
        throw NilObjectException();
    // From here the QObject parent owns the child and deletes it with this item; Qt adds it after
    // the existing children, so items lists children in append order.
    child.release()->setParent(this);
}

QList<MenuItem*> MenuItem::items() const
{
    requireUiThread();
    // A null name matches every child, and children that are not MenuItems are skipped.
    return findChildren<MenuItem*>(QString(), Qt::FindDirectChildrenOnly);
}

MenuItem* MenuItem::child(const QString& name) const
{
    requireUiThread();
    return findChild<MenuItem*>(name, Qt::FindDirectChildrenOnly);
}

MenuItem* MenuItem::findItem(const QString& name) const
{
    requireUiThread();
    // Without FindDirectChildrenOnly, the search also goes through grandchildren and deeper.
    return findChild<MenuItem*>(name);
}

const ClassDescription& QuitMenuItem::classDescription()
{
    static const ClassDescription& d = registerClass(describeMenuKind<QuitMenuItem>("QuitMenuItem"));
    return d;
}

void QuitMenuItem::Action()
{
    // quit runs its own thread check and raises NilObjectException when no Quitter is installed.
    quit(0);
}

const ClassDescription& ApplicationMenuItem::classDescription()
{
    static const ClassDescription& d =
        registerClass(describeMenuKind<ApplicationMenuItem>("ApplicationMenuItem"));
    return d;
}

const ClassDescription& MenuBar::classDescription()
{
    static const ClassDescription& d = registerClass(describeMenuKind<MenuBar>("MenuBar"));
    return d;
}

} // namespace platform
