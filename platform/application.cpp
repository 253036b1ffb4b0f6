/*
 * Keeps the registered Application and describes the class to the framework's registry under the
 * runtime name Application, with its operations and the NotificationReceiver interface.
 * registerApplication replaces any earlier object, and only on the first registration does it ask
 * the runtime's finalisers to release the held object.
 */
#include "application.h"

#include "class_description.h"
#include "exceptions.h"
#include "menu_item.h"
#include "runtime.h"
#include "services.h"

namespace platform {

namespace {

// A function-local static, so the holder exists on first use whatever the order of static
// initialisation.
std::unique_ptr<Application>& registered()
{
    static std::unique_ptr<Application> held;
    return held;
}

ClassDescription describeApplication()
{
    ClassDescription d;
    d.runtimeName = "Application";
    d.make = [] { return new Application; };
    for (const char* op : {"Version", "SetVersion", "MenuBar", "SetMenuBar", "HandleNotification"})
        d.addOperation(op);
    d.interfaces = {"NotificationReceiver"};
    return d;
}

} // namespace

Application::Application() = default;
Application::~Application() = default;

const ClassDescription& Application::classDescription()
{
    // The class is registered on the first call only; later calls return the same description.
    static const ClassDescription& d = registerClass(describeApplication());
    return d;
}

void Application::setVersion(VersionData version)
{
    version_ = std::move(version);
}

MenuBar* Application::menuBar() const
{
    requireUiThread();
    return menuBar_.get();
}

void Application::setMenuBar(std::shared_ptr<MenuBar> bar)
{
    requireUiThread();
    menuBar_ = std::move(bar);
}

void Application::HandleNotification(const QString&) {}

void registerApplication(std::unique_ptr<Application> application)
{
    if (!application)
        throw NilObjectException();
    const bool first = !registered();
    registered() = std::move(application);
    if (first)
        runtime::atFinalise([] { registered().reset(); });
}

Application* application()
{
    return registered().get();
}

} // namespace platform
