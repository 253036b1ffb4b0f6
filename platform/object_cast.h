#pragma once

#include "exceptions.h"

#include <QObject>

namespace platform {

// The kind-checking conversion: the same object typed as T. Raises
// NilObjectException for an empty reference and IllegalCastException when
// the object is of another kind.
template <typename T>
T& cast(QObject* object)
{
    if (!object)
        throw NilObjectException();
    T* typed = dynamic_cast<T*>(object);
    if (!typed)
        throw IllegalCastException("Das Objekt „" + object->objectName().toStdString() +
                                   "“ ist nicht von der erwarteten Art.");
    return *typed;
}

} // namespace platform
