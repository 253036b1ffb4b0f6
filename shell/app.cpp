/*
 * Registers App as a class derived from the framework's Application description under the name
 * App. Its description has a factory, a Constructor operation and named entries for
 * IsEventImplemented and Constructor, which are called through a QObject and a QVariant argument
 * list.
 */
#include "app.h"

#include "platform/introspection.h"

platform::ClassDescription App::describe()
{
    auto d = platform::ClassDescription::derivedFrom(platform::Application::classDescription(), "App");
    d.make = [] { return new App; };
    d.addOperation("Constructor");
    d.named.push_back({"IsEventImplemented", {"String"}, "Boolean", false,
                       [](QObject& self, const QVariantList& arguments) {
                           // A missing argument yields an empty QVariant and so an empty event
                           // name.
                           return QVariant(platform::cast<App>(&self).IsEventImplemented(
                               arguments.value(0).toString().toStdString()));
                       }});
    d.named.push_back({"Constructor", {}, "", false, platform::invokerFor(&App::Constructor)});
    return d;
}

const platform::ClassDescription& App::classDescription()
{
    static const platform::ClassDescription& d = platform::registerClass(describe());
    return d;
}

void App::Constructor() {}

bool App::IsEventImplemented(std::string_view eventName) const
{
    return platform::eventImplemented("App", eventName);
}
