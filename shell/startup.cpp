/*
 * Gathers the program's start-up pieces into one Program for the runtime: six initialisers, the
 * file-type, application-object and menu-handler steps, the late start-up, and the toolkit release
 * the program is built for.
 */
#include "startup.h"

#include "app.h"
#include "fenster1.h"
#include "file_types.h"
#include "menue.h"
#include "platform/class_description.h"

#include <QtGlobal>

namespace shell {

namespace {

// The major number plus the minor over 100, so a minor number of 5 adds 0.05 and one of 15 adds
// 0.15.
constexpr double kFrameworkRelease = QT_VERSION_MAJOR + QT_VERSION_MINOR / 100.0;

void defaultViewStep()
{
    (void)Fenster1();
}

} // namespace

std::vector<platform::runtime::Initialiser> initialisers()
{
    return {
        FileTypes::initialiseAllFileTypes,
        FileTypes::initialiseSpecialAny,
        [] { (void)Fenster1::classDescription(); },
        initialiseMenueInstance,
        [] { (void)Menü::classDescription(); },
        [] { (void)App::classDescription(); },
    };
}

void fileTypeStep()
{
    FileTypes::build();
}

void applicationObjectStep()
{
    std::unique_ptr<App> app = platform::createAs<App>(App::classDescription());
    app->Constructor();
    app->setVersion({1, 0, 0, 0, 0, "", "", ""});
    // This is the same bar the main window installs, since Menü() hands out one instance.
    app->setMenuBar(Menü());
    platform::registerApplication(std::move(app));
}

void menuHandlerStep() {}

void lateStartUp()
{
    defaultViewStep();
}

platform::runtime::Program program()
{
    platform::runtime::Program p;
    p.initialisers = initialisers();
    p.frameworkRelease = kFrameworkRelease;
    p.fileTypeStep = fileTypeStep;
    p.applicationObjectStep = applicationObjectStep;
    p.menuHandlerStep = menuHandlerStep;
    p.lateStartUp = lateStartUp;
    return p;
}

} // namespace shell
