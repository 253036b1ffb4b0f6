/*
 * Keeps the process-wide store of class descriptions and does the work that goes through them.
 * registerClass stores each description once in a deque and returns the stored copy. That copy's
 * address is what base pointers, findClass and findNamed rely on later. create builds an object
 * with make and then runs the initialisers. invoke, readProperty and writeProperty reach
 * operations and Qt properties by name and turn each miss into a RuntimeException.
 */
#include "class_description.h"

#include "text.h"

#include <QMetaProperty>

#include <algorithm>
#include <deque>

namespace platform {

namespace {

// A deque keeps the addresses of stored descriptions stable.
std::deque<ClassDescription>& classes()
{
    static std::deque<ClassDescription> stored;
    return stored;
}

int propertyIndex(const QObject& object, std::string_view name)
{
    const std::string key(name);
    // indexOfProperty counts inherited properties as well, so its index fits property() directly;
    // it is negative when the class has no such property.
    const int index = object.metaObject()->indexOfProperty(key.c_str());
    if (index < 0)
        throw RuntimeException("Die Eigenschaft „" + key + "“ gibt es nicht.");
    return index;
}

} // namespace

ClassDescription ClassDescription::derivedFrom(const ClassDescription& base, std::string runtimeName)
{
    ClassDescription derived;
    derived.runtimeName = std::move(runtimeName);
    derived.base = &base;
    // Copying the base's table lets an inherited place keep the base's name in definedBy until
    // replaceOperation claims it. Named operations and events are not copied: findNamed reaches a
    // base's named operations through `base`, and eventImplemented looks only at the class's own
    // events.
    derived.operations = base.operations;
    derived.interfaces = base.interfaces;
    return derived;
}

void ClassDescription::addOperation(std::string name)
{
    // A new place goes after the inherited ones, so those keep their positions.
    operations.push_back({std::move(name), runtimeName});
}

void ClassDescription::replaceOperation(std::string_view name)
{
    const auto place = std::find_if(operations.begin(), operations.end(),
                                    [&](const VirtualOperation& op) { return op.name == name; });
    if (place == operations.end())
        throw RuntimeException("Die Operation „" + std::string(name) + "“ gibt es nicht.");
    // Only the first place with that name changes.
    place->definedBy = runtimeName;
}

std::vector<std::string> ClassDescription::operationNames() const
{
    std::vector<std::string> names;
    names.reserve(operations.size());
    for (const VirtualOperation& op : operations)
        names.push_back(op.name);
    return names;
}

const NamedOperation* ClassDescription::findNamed(std::string_view name) const
{
    // The nearest class wins: a named operation in the class shadows one of the same name in any
    // base.
    for (const ClassDescription* d = this; d; d = d->base)
        for (const NamedOperation& op : d->named)
            if (op.name == name)
                return &op;
    return nullptr;
}

const ClassDescription& registerClass(ClassDescription description)
{
    // A duplicate run-time name raises before anything is stored. Names here compare exactly.
    if (findClass(description.runtimeName))
        throw RuntimeException("Die Klasse „" + description.runtimeName + "“ gibt es schon.");
    return classes().emplace_back(std::move(description));
}

const ClassDescription* findClass(std::string_view runtimeName)
{
    for (const ClassDescription& d : classes())
        if (d.runtimeName == runtimeName)
            return &d;
    return nullptr;
}

bool eventImplemented(std::string_view runtimeName, std::string_view eventName)
{
    const ClassDescription* d = findClass(runtimeName);
    if (!d)
        return false;
    return std::any_of(d->events.begin(), d->events.end(),
                       [&](const EventBinding& b) { return text::equals(b.event, eventName); });
}

std::unique_ptr<QObject> create(const ClassDescription& description)
{
    if (!description.make)
        throw RuntimeException("Von „" + description.runtimeName +
                               "“ lassen sich keine Objekte anlegen.");
    std::unique_ptr<QObject> object(description.make());
    // The chain runs from the class up to its root and is then walked backwards. For C derived
    // from B derived from A, the chain is C, B, A and the initialisers run A, B, C. If an
    // initialiser throws, the unique_ptr deletes the object.
    std::vector<const ClassDescription*> chain;
    for (const ClassDescription* d = &description; d; d = d->base)
        chain.push_back(d);
    for (auto d = chain.rbegin(); d != chain.rend(); ++d)
        if ((*d)->initialiser)
            (*d)->initialiser(*object);
    return object;
}

QVariant invoke(const ClassDescription& description, QObject* self, std::string_view name,
                const QVariantList& arguments)
{
    const NamedOperation* op = description.findNamed(name);
    // The name is checked before self, so an unknown operation on a null object raises
    // RuntimeException, not NilObjectException.
    if (!op || !op->invoke)
        throw RuntimeException("Die Operation „" + std::string(name) +
                               "“ lässt sich nicht über ihren Namen aufrufen.");
    if (!self)
        throw NilObjectException();
    return op->invoke(*self, arguments);
}

QVariant readProperty(const QObject& object, std::string_view name)
{
    return object.metaObject()->property(propertyIndex(object, name)).read(&object);
}

void writeProperty(QObject& object, std::string_view name, const QVariant& value)
{
    const QMetaProperty property = object.metaObject()->property(propertyIndex(object, name));
    // write returns false when the value cannot be converted to the property's type or the
    // property cannot be written.
    if (!property.write(&object, value))
        throw RuntimeException("Die Eigenschaft „" + std::string(name) +
                               "“ nimmt diesen Wert nicht an.");
}

} // namespace platform
