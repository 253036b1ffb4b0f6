// Named access to the main window's controls and menu items.

#include "shell_fixture.h"

#include "shell/fenster1.h"
#include "shell/menue.h"

#include "platform/application.h"
#include "platform/class_description.h"
#include "platform/exceptions.h"
#include "platform/menu_item.h"
#include "platform/ui/label.h"
#include "platform/ui/push_button.h"

#include <type_traits>

namespace {

using Window1 = class Fenster1;

// The accessors return their kind, not a base of it.
static_assert(std::is_same_v<decltype(std::declval<Window1&>().btn_quit()), platform::PushButton&>);
// Checked at compile time: each accessor's declared result must be exactly a reference to its
// concrete class, so returning a base class or a value breaks the build. One accessor of each kind
// in the table is checked: button, label, quit item, application item and plain item.
static_assert(std::is_same_v<decltype(std::declval<Window1&>().StaticText5()), platform::Label&>);
static_assert(std::is_same_v<decltype(std::declval<Window1&>().FileQuit()), platform::QuitMenuItem&>);
static_assert(
    std::is_same_v<decltype(std::declval<Window1&>().UntitledMenu5()), platform::ApplicationMenuItem&>);
static_assert(std::is_same_v<decltype(std::declval<Window1&>().UntitledMenu1()), platform::MenuItem&>);

// One row per accessor drives the parameterised tests. menu selects where the test looks the
// object up by itself (the shared menu bar or the window's controls) and whether a window without
// a menu bar must make the accessor raise.
struct AccessorRow {
    const char* name;
    const char* kind; // the class of the object and the result listed for introspection
    // A plain function pointer, filled by call<>, so the rows can live in a constant array.
    QObject* (*get)(Window1&);
    bool menu;
};

// Turns each member accessor into a free function with one shared signature. Taking the address of
// the returned reference and converting it to QObject* compiles only if the result class derives
// from QObject.
template <auto accessor>
QObject* call(Window1& window)
{
    return &(window.*accessor)();
}

// In the order of the window's table of operations.
const AccessorRow kAccessors[] = {
    {"btn_quit", "PushButton", call<&Window1::btn_quit>, false},
    {"btn_datei", "PushButton", call<&Window1::btn_datei>, false},
    {"StaticText1", "Label", call<&Window1::StaticText1>, false},
    {"StaticText3", "Label", call<&Window1::StaticText3>, false},
    {"StaticText5", "Label", call<&Window1::StaticText5>, false},
    {"UntitledMenu4", "MenuItem", call<&Window1::UntitledMenu4>, true},
    {"UntitledMenu0", "MenuItem", call<&Window1::UntitledMenu0>, true},
    {"UntitledMenu5", "ApplicationMenuItem", call<&Window1::UntitledMenu5>, true},
    {"UntitledMenu6", "MenuItem", call<&Window1::UntitledMenu6>, true},
    {"EditClear", "MenuItem", call<&Window1::EditClear>, true},
    {"EditPaste", "MenuItem", call<&Window1::EditPaste>, true},
    {"EditCopy", "MenuItem", call<&Window1::EditCopy>, true},
    {"EditCut", "MenuItem", call<&Window1::EditCut>, true},
    {"UntitledMenu1", "MenuItem", call<&Window1::UntitledMenu1>, true},
    {"EditUndo", "MenuItem", call<&Window1::EditUndo>, true},
    {"UntitledMenu2", "MenuItem", call<&Window1::UntitledMenu2>, true},
    {"UntitledMenu7", "MenuItem", call<&Window1::UntitledMenu7>, true},
    {"FileQuit", "QuitMenuItem", call<&Window1::FileQuit>, true},
    {"UntitledMenu3", "MenuItem", call<&Window1::UntitledMenu3>, true},
};

// Every object of the window and of its menu bar, to show that access
// creates, removes and renames nothing.
QStringList inventory(const Window1& window)
{
    QStringList names;
    // Entries read like "platform::PushButton:btn_quit". The lists are compared in findChildren
    // order, so a reordered tree also counts as a change. The menu bar's objects are listed
    // separately below.
    for (const QObject* o : window.findChildren<QObject*>())
        names << QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(':') + o->objectName();
    for (const QObject* o : window.menuBar()->findChildren<QObject*>())
        names << QString::fromLatin1(o->metaObject()->className()) + QLatin1Char(':') + o->objectName();
    return names;
}


// Google Test prints the parameter with this in test output, so only the accessor's name appears.
void PrintTo(const AccessorRow& row, std::ostream* os)
{
    *os << row.name;
}

class Accessor : public ShellTest, public ::testing::WithParamInterface<AccessorRow> {};

TEST_P(Accessor, ReturnsTheObjectCreatedUnderItsNameTypedAsItsKind)
{
    const AccessorRow& row = GetParam();
    Window1& window = openMainWindow();
    const QString name = QString::fromLatin1(row.name);
    // The object is found by name without using the accessor. The static_cast gives both branches
    // of the conditional the common type QObject*.
    QObject* created = row.menu ? static_cast<QObject*>(Menü()->findItem(name)) : window.control(name);
    ASSERT_NE(created, nullptr);
    const QStringList before = inventory(window);

    QObject* got = row.get(window);

    EXPECT_EQ(got, created);
    // A second call yields the same object, so access does not make a fresh one each time.
    EXPECT_EQ(row.get(window), got);
    // For btn_quit this compares "platform::PushButton" with the class name the meta-object
    // reports.
    EXPECT_EQ(got->metaObject()->className(), std::string("platform::") + row.kind);
    EXPECT_EQ(inventory(window), before);
    // The same through introspection, by name.
    EXPECT_EQ(platform::invoke(Window1::classDescription(), &window, row.name).value<QObject*>(), got);
}

TEST_P(Accessor, FailsAsItsKindOfItemDoesWhenTheWindowHasNoMenuBar)
{
    const AccessorRow& row = GetParam();
    Window1& window = openMainWindow();
    // With the window's menu bar removed, only the menu accessors must raise; control accessors
    // still reach their controls.
    window.setMenuBar(nullptr);

    if (row.menu)
        EXPECT_THROW(row.get(window), platform::NilObjectException);
    else
        EXPECT_EQ(row.get(window), window.control(QString::fromLatin1(row.name)));
    // The bar itself is untouched.
    EXPECT_NE(Menü()->findItem(QStringLiteral("FileQuit")), nullptr);
}

// Each instance is named after its row, ending for example in /btn_quit. Google Test accepts only
// letters, digits and underscores here, and every table name satisfies that.
INSTANTIATE_TEST_SUITE_P(Items, Accessor, ::testing::ValuesIn(kAccessors),
                         [](const auto& info) { return std::string(info.param.name); });

class NamedAccess : public ShellTest {};

TEST_F(NamedAccess, IntrospectionListsTheNineteenInTableOrderWithoutParameters)
{
    std::vector<std::string> listed;
    // Named operations that are not accessors, such as Event_Open, are skipped. The accessors must
    // then appear once each in table order, take no parameters, report their kind as the result
    // and not be hidden.
    for (const platform::NamedOperation& op : Window1::classDescription().named) {
        const auto row = std::find_if(std::begin(kAccessors), std::end(kAccessors),
                                      [&](const AccessorRow& r) { return op.name == r.name; });
        if (row == std::end(kAccessors))
            continue;
        listed.push_back(op.name);
        EXPECT_TRUE(op.parameters.empty()) << op.name;
        EXPECT_EQ(op.result, row->kind) << op.name;
        EXPECT_FALSE(op.hidden) << op.name;
    }
    std::vector<std::string> expected;
    for (const AccessorRow& row : kAccessors)
        expected.push_back(row.name);
    EXPECT_EQ(listed, expected);
}

// C++ calls no member on an empty reference; only a call by name can be
// handed one, and it is refused before any accessor runs.
TEST_F(NamedAccess, ACallByNameOnAnEmptyWindowReferenceRaisesTheNilObjectException)
{
    // Every row is tried, so each of the nineteen names must be refused in the same way.
    for (const AccessorRow& row : kAccessors)
        EXPECT_THROW(platform::invoke(Window1::classDescription(), nullptr, row.name),
                     platform::NilObjectException)
            << row.name;
}

TEST_F(NamedAccess, FileQuitIsTheItemThatTheApplicationsMenuBarHolds)
{
    Window1& window = openMainWindow();
    platform::QuitMenuItem& quit = window.FileQuit();
    // The window's item and the item in the application's bar are one object, so both reach the
    // same shared bar. Its parent is the Ablage menu, UntitledMenu2.
    EXPECT_EQ(&quit, platform::application()->menuBar()->findItem(QStringLiteral("FileQuit")));
    EXPECT_EQ(quit.parent(), &window.UntitledMenu2());
    EXPECT_EQ(quit.text(), QStringLiteral("Beenden"));
    EXPECT_EQ(window.UntitledMenu1().text(), QStringLiteral("-"));
    EXPECT_EQ(window.UntitledMenu3().text(), QString());
    EXPECT_EQ(window.UntitledMenu4().text(), QString());
}

TEST_F(NamedAccess, AControlAccessorBeforeTheControlsExistRaises)
{
    const auto window = platform::createAs<Window1>(Window1::classDescription());
    // The window is made through createAs and never opened, so a control accessor and a menu
    // accessor must both raise.
    EXPECT_THROW(window->btn_quit(), platform::NilObjectException);
    EXPECT_THROW(window->FileQuit(), platform::NilObjectException);
}

} // namespace
