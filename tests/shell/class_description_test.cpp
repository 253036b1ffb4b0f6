// Class descriptions of the program's classes: built once, their tables of
// operations in order, their event bindings, properties and introspection.

#include "shell_fixture.h"

#include "shell/app.h"
#include "shell/fenster1.h"
#include "shell/menue.h"

#include "platform/application.h"
#include "platform/bound_operation.h"
#include "platform/class_description.h"
#include "platform/ui/push_button.h"
#include "platform/ui/window.h"

#include <QPointer>

#include <algorithm>

namespace {

using platform::ClassDescription;

// Keeps the table entries whose definedBy is the class's own runtime name, that is, those it adds
// or replaces, in table order. A replaced base entry therefore shows up at the base's position.
std::vector<std::string> ownOperations(const ClassDescription& d)
{
    std::vector<std::string> own;
    for (const platform::VirtualOperation& op : d.operations)
        if (op.definedBy == d.runtimeName)
            own.push_back(op.name);
    return own;
}

// Names from the introspection list, in its order.
std::vector<std::string> namedOperations(const ClassDescription& d)
{
    std::vector<std::string> names;
    for (const platform::NamedOperation& op : d.named)
        names.push_back(op.name);
    return names;
}

// lookup and base return descriptions by reference, so the tests compare addresses to prove there
// is one description per class.
struct DescriptionCase {
    const char* name;
    const ClassDescription& (*lookup)();
    const char* runtimeName;
    const ClassDescription& (*base)();
    std::vector<std::string> own; // in table order, replaced ones at the base's place
};

// The Fenster1 entries that the class defines itself, in table order. The introspection test below
// expects the same list with IsEventImplemented in front.
const std::vector<std::string> kFenster1Operations = {
    "Event_Layout",  "Event_CreateControls", "CreateControls",  "btn_quit",      "btn_datei",
    "StaticText1",   "StaticText3",          "StaticText5",     "btn_quit_Action", "btn_datei_Action",
    "UntitledMenu4", "UntitledMenu0",        "UntitledMenu5",   "UntitledMenu6", "EditClear",
    "EditPaste",     "EditCopy",             "EditCut",         "UntitledMenu1", "EditUndo",
    "UntitledMenu2", "UntitledMenu7",        "FileQuit",        "UntitledMenu3", "Event_Open",
    "Laden",         "buchung_erzeugen"};


// Prints only the case name in Google Test output.
void PrintTo(const DescriptionCase& row, std::ostream* os)
{
    *os << row.name;
}

class Description : public ShellTest, public ::testing::WithParamInterface<DescriptionCase> {};

TEST_P(Description, IsBuiltOnceAndListsTheBaseOperationsFirst)
{
    const DescriptionCase& c = GetParam();
    const ClassDescription& d = c.lookup();

    // A second lookup, the registry's lookup by runtime name, and the stored name and base must
    // all agree with the first description.
    EXPECT_EQ(&c.lookup(), &d);
    EXPECT_EQ(platform::findClass(c.runtimeName), &d);
    EXPECT_EQ(d.runtimeName, c.runtimeName);
    EXPECT_EQ(d.base, &c.base());

    // Running the whole initialiser table again changes nothing.
    platform::runtime::runInitialisers(fullInitialiserTable());
    EXPECT_EQ(&c.lookup(), &d);

    const std::vector<std::string> baseNames = d.base->operationNames();
    const std::vector<std::string> names = d.operationNames();
    // Guards std::equal below, which reads as many derived names as the base has. The base names
    // must form a prefix: a base with N entries matches the first N derived names.
    ASSERT_GE(names.size(), baseNames.size());
    EXPECT_TRUE(std::equal(baseNames.begin(), baseNames.end(), names.begin()));
    EXPECT_EQ(ownOperations(d), c.own);
}

// Runtime names differ in shape: "Fenster1.Fenster1" and "Menü.Menü" against plain "App". Each
// must be given exactly as the registry holds it.
INSTANTIATE_TEST_SUITE_P(
    Classes, Description,
    ::testing::Values(
        DescriptionCase{"Fenster1", &Fenster1::classDescription, "Fenster1.Fenster1",
                        &platform::Window::classDescription, kFenster1Operations},
        DescriptionCase{"Menue", &Menü::classDescription, "Menü.Menü",
                        &platform::MenuBar::classDescription,
                        {"Constructor", "Untitled0", "Untitled1", "Untitled2", "Untitled3"}},
        DescriptionCase{"App", &App::classDescription, "App",
                        &platform::Application::classDescription, {"Constructor"}}),
    [](const auto& info) { return std::string(info.param.name); });

class ClassDescriptions : public ShellTest {};

TEST_F(ClassDescriptions, MenueReplacesTheBarsConstructorInItsPlace)
{
    const ClassDescription& d = Menü::classDescription();
    const auto& base = platform::MenuBar::classDescription().operations;
    // Menü defines five entries of its own (Constructor and Untitled0 to Untitled3), but
    // Constructor takes the base's slot, so the table grows by four, not five.
    ASSERT_EQ(d.operations.size(), base.size() + 4);
    for (std::size_t k = 0; k < base.size(); ++k) {
        EXPECT_EQ(d.operations[k].name, base[k].name);
        // Every inherited entry keeps its definer except Constructor, which now names Menü.Menü.
        EXPECT_EQ(d.operations[k].definedBy, base[k].name == "Constructor" ? "Menü.Menü" : base[k].definedBy);
    }
}

TEST_F(ClassDescriptions, IntrospectionListsTheOperationsByName)
{
    const ClassDescription& window = Fenster1::classDescription();
    std::vector<std::string> expected = kFenster1Operations;
    // IsEventImplemented leads the introspection list but is not among the class's own table
    // entries.
    expected.insert(expected.begin(), "IsEventImplemented");
    EXPECT_EQ(namedOperations(window), expected);
    for (const platform::NamedOperation& op : window.named)
        EXPECT_EQ(op.hidden, op.name == "CreateControls") << op.name;

    EXPECT_EQ(namedOperations(App::classDescription()),
              (std::vector<std::string>{"IsEventImplemented", "Constructor"}));
    EXPECT_EQ(App::classDescription().interfaces, std::vector<std::string>{"NotificationReceiver"});
}

TEST_F(ClassDescriptions, TheWindowBindsItsThreeEventsInOrder)
{
    std::vector<std::pair<std::string, std::string>> bindings;
    // Each binding pairs an event with the name of its handler operation, and the order is the
    // class's binding order.
    for (const platform::EventBinding& b : Fenster1::classDescription().events)
        bindings.emplace_back(b.event, b.handler);
    EXPECT_EQ(bindings, (std::vector<std::pair<std::string, std::string>>{
                            {"Layout", "Event_Layout"},
                            {"CreateControls", "Event_CreateControls"},
                            {"Open", "Event_Open"}}));
    EXPECT_EQ(Fenster1::classDescription().properties,
              (std::vector<std::string>{"f", "zeilen", "anz_zeilen"}));
}

struct EventQuery {
    const char* name;
    const char* runtimeName;
    const char* event;
    bool handled;
};


void PrintTo(const EventQuery& row, std::ostream* os)
{
    *os << row.name;
}

class EventImplemented : public ShellTest, public ::testing::WithParamInterface<EventQuery> {};

// Queries by runtime name and event name. The cases show several results: the match ignores case
// ("oPEN"), the base Window and App answer false, and an unknown class answers false rather than
// raising.
TEST_P(EventImplemented, AnswersForTheProgramsOwnHandlersOnly)
{
    const EventQuery& q = GetParam();
    EXPECT_EQ(platform::eventImplemented(q.runtimeName, q.event), q.handled);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventImplemented,
    ::testing::Values(EventQuery{"WindowLayout", "Fenster1.Fenster1", "Layout", true},
                      EventQuery{"WindowCreateControls", "Fenster1.Fenster1", "CreateControls", true},
                      EventQuery{"WindowOpen", "Fenster1.Fenster1", "Open", true},
                      EventQuery{"WindowIgnoresCase", "Fenster1.Fenster1", "oPEN", true},
                      EventQuery{"WindowClose", "Fenster1.Fenster1", "Close", false},
                      EventQuery{"WindowCancelClose", "Fenster1.Fenster1", "CancelClose", false},
                      EventQuery{"WindowResized", "Fenster1.Fenster1", "Resized", false},
                      EventQuery{"AppOpen", "App", "Open", false},
                      EventQuery{"AppUnhandledException", "App", "UnhandledException", false},
                      EventQuery{"BaseWindowLayout", "Window", "Layout", false},
                      EventQuery{"UnknownClass", "Fenster2.Fenster2", "Open", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClassDescriptions, TheObjectsAnswerTheQueryThroughTheirClass)
{
    const std::unique_ptr<App> app = platform::createAs<App>(App::classDescription());
    EXPECT_FALSE(app->IsEventImplemented("Open"));
    // Through invoke, the argument travels as a QString inside a QVariant, and the answer comes
    // back as QVariant(false).
    EXPECT_EQ(platform::invoke(App::classDescription(), app.get(), "IsEventImplemented",
                               {QStringLiteral("Open")}),
              QVariant(false));

    const std::unique_ptr<class Fenster1> window = platform::createAs<class Fenster1>(Fenster1::classDescription());
    EXPECT_TRUE(window->IsEventImplemented("Layout"));
    EXPECT_FALSE(window->IsEventImplemented("Close"));
}

TEST_F(ClassDescriptions, ANewWindowHoldsEmptyStateReadableAndWritableByName)
{
    const std::unique_ptr<class Fenster1> window = platform::createAs<class Fenster1>(Fenster1::classDescription());
    EXPECT_FALSE(window->f.has_value());
    // A new list reports lastIndex -1. After two entries are written below, index 1 holds the
    // second.
    EXPECT_EQ(window->zeilen.lastIndex(), -1);
    EXPECT_EQ(window->anz_zeilen, 0);
    EXPECT_EQ(platform::readProperty(*window, "f"), QVariant(QString()));

    // Values go in as QVariant-convertible types (qint64, QStringList, QString), and the checks
    // below read them back from the typed members.
    platform::writeProperty(*window, "anz_zeilen", qint64(7));
    platform::writeProperty(*window, "zeilen", QStringList{"Kopf", "Zeile"});
    platform::writeProperty(*window, "f", QStringLiteral("/tmp/export.csv"));
    EXPECT_EQ(window->anz_zeilen, 7);
    EXPECT_EQ(window->zeilen.at(1), "Zeile");
    EXPECT_EQ(window->f->path(), QStringLiteral("/tmp/export.csv"));
    EXPECT_EQ(platform::readProperty(*window, "zeilen"), QVariant(QStringList{"Kopf", "Zeile"}));
    // A misspelled property name raises RuntimeException for both reading and writing.
    EXPECT_THROW(platform::readProperty(*window, "zeile"), platform::RuntimeException);
    EXPECT_THROW(platform::writeProperty(*window, "zeile", 1), platform::RuntimeException);
}

TEST_F(ClassDescriptions, TheKindCheckingConversionRefusesEmptyReferencesAndOtherKinds)
{
    const std::unique_ptr<App> app = platform::createAs<App>(App::classDescription());
    // Casting to a base returns the same address. An empty reference and an unrelated kind raise
    // different exceptions, and createAs with another class's description raises the cast
    // exception too.
    EXPECT_EQ(&platform::cast<platform::Application>(app.get()), app.get());
    EXPECT_THROW(platform::cast<App>(nullptr), platform::NilObjectException);
    EXPECT_THROW(platform::cast<platform::MenuItem>(app.get()), platform::IllegalCastException);
    EXPECT_THROW(platform::createAs<class Fenster1>(App::classDescription()), platform::IllegalCastException);
}

TEST_F(ClassDescriptions, ABoundOperationRefusesAnObjectThatIsGone)
{
    auto window = platform::createAs<class Fenster1>(Fenster1::classDescription());
    // The handler holds the window's operation bound to that window. Here it is called with a
    // button as its argument.
    const auto handler = platform::bindOperation(window.get(), &Fenster1::btn_quit_Action);
    auto button = platform::createAs<platform::PushButton>(platform::PushButton::classDescription());
    handler(*button);
    // services.quits records each quit status, so one call of the quit handler gives {0}.
    EXPECT_EQ(services.quits, std::vector<int>{0});

    window.reset();
    // Once the window is destroyed, the bound handler raises instead of calling into it, and no
    // second quit is recorded.
    EXPECT_THROW(handler(*button), platform::NilObjectException);
    EXPECT_EQ(services.quits, std::vector<int>{0});
}

} // namespace
