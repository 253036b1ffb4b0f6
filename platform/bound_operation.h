#pragma once

#include "exceptions.h"

#include <QPointer>

#include <functional>
#include <utility>

namespace platform {

// A callable bound to an operation of an object. The object is watched, not
// owned: calling after it has been destroyed raises NilObjectException.
template <typename C, typename... Args>
std::function<void(Args...)> bindOperation(C* object, void (C::*operation)(Args...))
{
    return [target = QPointer<C>(object), operation](Args... args) {
        if (!target)
            throw NilObjectException();
        (target.data()->*operation)(std::forward<Args>(args)...);
    };
}

} // namespace platform
