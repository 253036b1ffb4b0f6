#pragma once

#include "object_cast.h"

#include <QObject>
#include <QVariant>

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// The run-time records of classes: what the framework knows of a class
// beyond what C++ gives it. Each class builds its description once, on its
// first lookup, and the description stays until the process ends. Only the
// files that describe or create a class include this; a class's header
// names its description through a forward declaration.
namespace platform {

// Runs an operation named in a class description on an object, with the
// arguments as variants; objects travel as QObject*.
using Invoker = std::function<QVariant(QObject& self, const QVariantList& arguments)>;

// One place of the table of virtual operations; `definedBy` is the run-time
// name of the class whose code fills it.
struct VirtualOperation {
    std::string name;
    std::string definedBy;
};

// An operation as introspection lists it: parameter and result kinds by name
// (an empty result for none). Hidden operations are left out of listings
// meant for people.
struct NamedOperation {
    std::string name;
    std::vector<std::string> parameters;
    std::string result;
    bool hidden = false;
    Invoker invoke;
};

struct EventBinding {
    std::string event;
    std::string handler;
    std::function<void(QObject&)> run;
};

struct ClassDescription {
    std::string runtimeName;
    const ClassDescription* base = nullptr;
    // Makes a bare object; create() runs the initialisers on it.
    std::function<QObject*()> make;
    std::function<void(QObject&)> initialiser;
    std::function<void(QObject&)> finaliser;
    std::vector<VirtualOperation> operations;
    std::vector<NamedOperation> named;
    std::vector<EventBinding> events;
    std::vector<std::string> properties; // Qt properties, readable and writable by name
    std::vector<std::string> interfaces;

    // A description derived from `base`: its operations, interfaces and
    // nothing else are inherited.
    static ClassDescription derivedFrom(const ClassDescription& base, std::string runtimeName);

    void addOperation(std::string name);
    // The class fills the place of an inherited operation; raises when the
    // base has no operation of that name.
    void replaceOperation(std::string_view name);
    std::vector<std::string> operationNames() const;
    // Searches the class first, then its bases; nullptr when none has it.
    const NamedOperation* findNamed(std::string_view name) const;
};

// Stores `description` under its run-time name and returns the stored one.
// Meant for a function-local static, so that each class registers once.
const ClassDescription& registerClass(ClassDescription description);
// nullptr when no class of that name has been built.
const ClassDescription* findClass(std::string_view runtimeName);

// Whether the class named `runtimeName` binds a handler of its own to the
// event named `eventName`. Names compare regardless of case; an unknown class
// handles nothing.
bool eventImplemented(std::string_view runtimeName, std::string_view eventName);

// A new object of the described class, after the instance initialisers of
// its bases and then its own have run.
std::unique_ptr<QObject> create(const ClassDescription& description);

// The new object typed as T; raises IllegalCastException, and leaves
// nothing behind, when the description makes objects of another kind.
template <typename T>
std::unique_ptr<T> createAs(const ClassDescription& description)
{
    std::unique_ptr<QObject> object = create(description);
    T& typed = cast<T>(object.get());
    object.release();
    return std::unique_ptr<T>(&typed);
}

// Runs the named operation of `description` (or of a base) on `self`.
// Raises NilObjectException for an empty `self` and RuntimeException for an
// operation that cannot be run by name.
QVariant invoke(const ClassDescription& description, QObject* self, std::string_view name,
                const QVariantList& arguments = {});

// Reads and writes the properties that a class lists, by name. Raises
// RuntimeException for a name the object's class does not have.
QVariant readProperty(const QObject& object, std::string_view name);
void writeProperty(QObject& object, std::string_view name, const QVariant& value);

} // namespace platform
