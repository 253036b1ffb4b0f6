/*
 * Builds the Qt Widgets runtime. uiInitialisers extends the core start-up table with entries that
 * register the window, push-button and label descriptions and queue destroyAllWindows as a
 * finaliser. qtFramework fills a runtime::Framework with that table, a runtime initialiser, the
 * queued late start-up, the event loop and the exception routine. The runtime initialiser makes
 * the QApplication only when none exists yet. It installs one shared QtServices object for all
 * three service roles and registers a finaliser that undoes each step.
 */
#include "qt_framework.h"

#include "label.h"
#include "push_button.h"
#include "qt_services.h"
#include "qt_translation.h"
#include "window.h"
#include "platform/core_initialisers.h"
#include "platform/report.h"

#include <QApplication>
#include <QLibraryInfo>
#include <QMetaObject>

#include <memory>
#include <optional>

namespace platform {

std::vector<runtime::Initialiser> uiInitialisers()
{
    std::vector<runtime::Initialiser> entries = coreInitialisers();
    // The three builders run only to register each class once; the (void) discards the returned
    // reference. The last entry calls atFinalise when it runs, not now.
    entries.insert(entries.end(), {
                                      [] { (void)Window::classDescription(); },
                                      [] { (void)PushButton::classDescription(); },
                                      [] { (void)Label::classDescription(); },
                                      [] { runtime::atFinalise(destroyAllWindows); },
                                  });
    return entries;
}

namespace {

bool anyWindowShown()
{
    // Only visible Window objects count, so another top-level widget, such as a message box, does
    // not keep the start-up alive.
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (qobject_cast<Window*>(widget) && widget->isVisible())
            return true;
    return false;
}

// The framework's initialisation: the late start-up runs once the event loop
// has started.
void initialiseLater(runtime::Step lateStartUp)
{
    // Qt::QueuedConnection posts the lambda onto the application's event queue, so it runs from
    // inside QApplication::exec and not during this call. The step is moved into the lambda so
    // that it outlives this function.
    QMetaObject::invokeMethod(
        QCoreApplication::instance(),
        [late = std::move(lateStartUp)] {
            // A start-up that shows no window would leave a process that the
            // user can neither see nor end.
            if (!guarded(late, "Das Programm konnte nicht gestartet werden.") || !anyWindowShown())
                QCoreApplication::exit(1);
        },
        Qt::QueuedConnection);
}

} // namespace

runtime::Framework qtFramework(int& argc, char** argv)
{
    runtime::Framework framework;
    framework.initialisers = uiInitialisers();
    framework.initialiseRuntime = [&argc, argv] {
        // The application is static so it outlives this lambda; only the finaliser below releases
        // it.
        static std::unique_ptr<QApplication> application;
        // If a QApplication already exists, it is used as it stands: no German texts are installed
        // here and no finaliser resets it.
        if (!QCoreApplication::instance()) {
            application = std::make_unique<QApplication>(argc, argv);
            runtime::atFinalise([] { application.reset(); });
            // Without it the standard dialogs speak English, and the program
            // works all the same.
            installGermanQtTexts(QLibraryInfo::path(QLibraryInfo::TranslationsPath));
        }
        static QtServices services;
        static std::optional<ServicesGuard> installed;
        // emplace destroys any earlier guard before making the new one, so repeated runs leave
        // exactly one guard installed. The same QtServices object serves as file dialogs, message
        // boxes and quitter.
        installed.emplace(Services{&services, &services, &services});
        runtime::atFinalise([] { installed.reset(); });
    };
    framework.initialise = initialiseLater;
    // exec returns the status passed to QCoreApplication::exit, for example 1 from initialiseLater
    // or the code given to QtServices::quit.
    framework.runEventLoop = [] { return QApplication::exec(); };
    framework.exceptionRoutine = [](std::exception_ptr failure) {
        reportUnhandled(failure, "Das Programm muss wegen eines Fehlers beendet werden.");
    };
    return framework;
}

} // namespace platform
