#pragma once

#include "class_description.h"
#include "exceptions.h"
#include "object_cast.h"

#include <QObject>
#include <QVariant>

#include <cstddef>
#include <string>
#include <type_traits>
#include <utility>

// Turns a class's member functions into the entries of its description: the
// operations that introspection runs by name, and the event bindings. Only the
// files that describe a class need it.
namespace platform {

namespace detail {

template <typename A>
decltype(auto) argumentAs(const QVariant& value)
{
    using Plain = std::remove_cvref_t<A>;
    if constexpr (std::is_lvalue_reference_v<A> && std::is_base_of_v<QObject, Plain>)
        return cast<Plain>(value.value<QObject*>());
    else
        return value.value<Plain>();
}

template <typename R>
QVariant resultOf(R&& result)
{
    using Plain = std::remove_cvref_t<R>;
    if constexpr (std::is_base_of_v<QObject, Plain>)
        return QVariant::fromValue<QObject*>(&result);
    else
        return QVariant::fromValue(result);
}

template <typename C, typename R, typename... Args, std::size_t... I>
QVariant call(C& self, R (C::*operation)(Args...), const QVariantList& arguments,
              std::index_sequence<I...>)
{
    if (arguments.size() != static_cast<qsizetype>(sizeof...(Args)))
        throw RuntimeException("Falsche Anzahl von Argumenten.");
    if constexpr (std::is_void_v<R>) {
        (self.*operation)(argumentAs<Args>(arguments[I])...);
        return {};
    } else {
        return resultOf<R>((self.*operation)(argumentAs<Args>(arguments[I])...));
    }
}

} // namespace detail

// An Invoker for a member function of C whose arguments and result are
// plain values or references to framework objects.
template <typename C, typename R, typename... Args>
Invoker invokerFor(R (C::*operation)(Args...))
{
    return [operation](QObject& self, const QVariantList& arguments) {
        return detail::call(cast<C>(&self), operation, arguments,
                            std::index_sequence_for<Args...>{});
    };
}

// An event binding that runs a handler member of C.
template <typename C>
EventBinding bindEvent(std::string event, std::string handler, void (C::*run)())
{
    return {std::move(event), std::move(handler), [run](QObject& self) { (cast<C>(&self).*run)(); }};
}

} // namespace platform
