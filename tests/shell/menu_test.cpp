// The menu bar: its tree of menus and items, and the single instance that
// the application and the window share.

#include "shell_fixture.h"

#include "shell/menue.h"

#include "platform/class_description.h"
#include "platform/exceptions.h"
#include "platform/menu_item.h"

#include <QThread>

#include <functional>
#include <thread>

namespace {

// One row per menu object in the bar. A parent of "Menü" stands for the bar itself, and text and
// shortcut are compared exactly.
struct MenuRow {
    const char* name;
    const char* parent; // the bar for top-level menus
    const char* kind;   // the class name of the object
    const char* text;
    const char* shortcut;
    bool autoEnable;
};

// In the order the builders make them.
const MenuRow kMenuTree[] = {
    {"UntitledMenu3", "Menü", "platform::MenuItem", "", "", false},
    {"UntitledMenu2", "Menü", "platform::MenuItem", "Ablage", "", false},
    {"FileQuit", "UntitledMenu2", "platform::QuitMenuItem", "Beenden", "Cmd+Q", true},
    {"UntitledMenu7", "UntitledMenu2", "platform::MenuItem", "", "", false},
    {"UntitledMenu0", "Menü", "platform::MenuItem", "Bearbeiten", "", false},
    {"EditUndo", "UntitledMenu0", "platform::MenuItem", "Undo", "Cmd+Z", false},
    {"UntitledMenu1", "UntitledMenu0", "platform::MenuItem", "-", "", false},
    {"EditCut", "UntitledMenu0", "platform::MenuItem", "Ausschneiden", "Cmd+X", false},
    {"EditCopy", "UntitledMenu0", "platform::MenuItem", "Kopieren", "Cmd+C", false},
    {"EditPaste", "UntitledMenu0", "platform::MenuItem", "Einfügen", "Cmd+V", false},
    {"EditClear", "UntitledMenu0", "platform::MenuItem", "Löschen", "", false},
    {"UntitledMenu6", "UntitledMenu0", "platform::MenuItem", "", "", false},
    {"UntitledMenu5", "UntitledMenu0", "platform::ApplicationMenuItem", "", "", false},
    {"UntitledMenu4", "Menü", "platform::MenuItem", "", "", false},
};

// Names of the item's direct children, in the item's own order.
QStringList childNames(const platform::MenuItem& item)
{
    QStringList names;
    for (const platform::MenuItem* child : item.items())
        names << child->name();
    return names;
}

// Rows under that parent in table order, so the table's order is also the expected child order:
// "UntitledMenu2" gives FileQuit, UntitledMenu7. Both sides become QString so names are compared
// by content, not by pointer.
QStringList expectedChildren(const char* parent)
{
    QStringList names;
    for (const MenuRow& row : kMenuTree)
        if (QString::fromUtf8(row.parent) == QString::fromUtf8(parent))
            names << QString::fromUtf8(row.name);
    return names;
}


void PrintTo(const MenuRow& row, std::ostream* os)
{
    *os << row.name;
}

class MenuTree : public ShellTest, public ::testing::WithParamInterface<MenuRow> {};

TEST_P(MenuTree, EachNameFindsOneObjectWithItsSettingsInItsPlace)
{
    const MenuRow& row = GetParam();
    const auto bar = Menü();
    const QString name = QString::fromUtf8(row.name);

    platform::MenuItem* item = bar->findItem(name);
    ASSERT_NE(item, nullptr);
    // The name is unique across the whole bar, not just reachable.
    EXPECT_EQ(bar->findChildren<platform::MenuItem*>(name).size(), 1);
    EXPECT_STREQ(item->metaObject()->className(), row.kind);
    EXPECT_EQ(item->text(), QString::fromUtf8(row.text));
    EXPECT_EQ(item->keyboardShortcut(), QString::fromUtf8(row.shortcut));
    EXPECT_EQ(item->autoEnable(), row.autoEnable);
    EXPECT_TRUE(item->visible());

    // The parent must itself be a menu item: the bar for top-level menus, otherwise the named
    // menu.
    const platform::MenuItem* parent = qobject_cast<platform::MenuItem*>(item->parent());
    ASSERT_NE(parent, nullptr);
    const bool onTheBar = QString::fromUtf8(row.parent) == QStringLiteral("Menü");
    EXPECT_EQ(parent, onTheBar ? bar.get() : bar->child(QString::fromUtf8(row.parent)));
    // Each row's children must match the table too, so leaves such as FileQuit expect none.
    EXPECT_EQ(childNames(*item), expectedChildren(row.name));
}

INSTANTIATE_TEST_SUITE_P(Items, MenuTree, ::testing::ValuesIn(kMenuTree),
                         [](const auto& info) { return std::string(info.param.name); });

class MenuBarInstance : public ShellTest {};

TEST_F(MenuBarInstance, HoldsTheFourMenusInBuilderOrderAndNothingElse)
{
    const auto bar = Menü();
    EXPECT_EQ(childNames(*bar), expectedChildren("Menü"));
    QStringList titles;
    for (const platform::MenuItem* menu : bar->items())
        titles << menu->text();
    // Two of the four top-level menus carry no title.
    EXPECT_EQ(titles, (QStringList{"", "Ablage", "Bearbeiten", ""}));
    // All fourteen rows of the table, with exactly one quit item and one application item among
    // them.
    EXPECT_EQ(bar->findChildren<platform::MenuItem*>().size(), 14);
    EXPECT_EQ(bar->findChildren<platform::QuitMenuItem*>().size(), 1);
    EXPECT_EQ(bar->findChildren<platform::ApplicationMenuItem*>().size(), 1);
    EXPECT_EQ(bar->description().runtimeName, "Menü.Menü");
}

TEST_F(MenuBarInstance, IsBuiltOnceHoweverOftenItIsRequested)
{
    const auto first = Menü();
    platform::MenuItem* quit = first->findItem(QStringLiteral("FileQuit"));
    // Repeated requests return the same bar and the same quit item. Afterwards there are still
    // four menus and fourteen items, so nothing is appended.
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(Menü(), first);
        EXPECT_EQ(Menü()->findItem(QStringLiteral("FileQuit")), quit);
    }
    EXPECT_EQ(first->items().size(), 4);
    EXPECT_EQ(first->findChildren<platform::MenuItem*>().size(), 14);
}

TEST_F(MenuBarInstance, ABuildThatFailsLeavesNothingAndTheNextRequestBuildsAWholeBar)
{
    // Menu objects belong to the user-interface thread: a request from
    // another thread fails in the first builder.
    bool refused = false;
    // The request runs on a separate thread that is joined before the check, so refused is written
    // before it is read.
    std::thread([&] {
        try {
            (void)Menü();
        } catch (const platform::ThreadAccessException&) {
            refused = true;
        }
    }).join();
    ASSERT_TRUE(refused);

    // A request from this thread after the refusal gets a whole bar living in this thread, with no
    // menus left over from the failed attempt.
    const auto bar = Menü();
    ASSERT_NE(bar, nullptr);
    EXPECT_EQ(bar->thread(), QThread::currentThread());
    EXPECT_EQ(childNames(*bar), expectedChildren("Menü"));
    EXPECT_EQ(bar->findChildren<platform::MenuItem*>().size(), 14);
    EXPECT_EQ(Menü(), bar);
}

TEST_F(MenuBarInstance, ChoosingTheQuitItemQuitsWithStatusZeroAndNoOtherItemActs)
{
    const auto bar = Menü();
    // Every other item is chosen first; none has an action and none records a quit. The single 0
    // below therefore comes from FileQuit.
    for (platform::MenuItem* item : bar->findChildren<platform::MenuItem*>()) {
        EXPECT_EQ(item->hasAction(), item->name() == QStringLiteral("FileQuit")) << item->name().toStdString();
        if (item->name() != QStringLiteral("FileQuit"))
            item->Action();
    }
    EXPECT_TRUE(services.quits.empty());
    bar->findItem(QStringLiteral("FileQuit"))->Action();
    EXPECT_EQ(services.quits, std::vector<int>{0});
}

// A bar whose builder `failing` raises once it has done its work; the
// others build as usual. Records which builders ran.
class BarFailingIn : public Menü {
public:
    // failing is the builder index, 0 to 3, that raises; any other value lets all four builders
    // run without raising.
    explicit BarFailingIn(int failing) : failing_(failing) {}

    void Untitled0() override { run(0, [this] { Menü::Untitled0(); }); }
    void Untitled1() override { run(1, [this] { Menü::Untitled1(); }); }
    void Untitled2() override { run(2, [this] { Menü::Untitled2(); }); }
    void Untitled3() override { run(3, [this] { Menü::Untitled3(); }); }

    std::vector<int> ran;

private:
    // Records the index before building, so the failing builder appears in ran. It raises only
    // after the real builder has run, so that builder's menu is already on the bar.
    void run(int builder, const std::function<void()>& build)
    {
        ran.push_back(builder);
        build();
        if (builder == failing_)
            throw platform::RuntimeException("Untitled" + std::to_string(builder) + " schlägt fehl");
    }

    int failing_;
};

struct BuilderFailure {
    const char* name;
    int failing;
    std::vector<int> ran;
    QStringList menus; // the top-level menus on the half-built bar
};

void PrintTo(const BuilderFailure& row, std::ostream* os)
{
    *os << row.name;
}

class MenuBarConstruction : public ShellTest, public ::testing::WithParamInterface<BuilderFailure> {};

TEST_P(MenuBarConstruction, AFailingBuilderStopsTheRest)
{
    const BuilderFailure& row = GetParam();
    // Built directly, not through Menü(), so the failure is seen on this object alone.
    BarFailingIn bar(row.failing);

    EXPECT_THROW(bar.Constructor(), platform::RuntimeException);

    // Builders after the failing one never run. For Untitled1, ran is {0, 1} and the bar holds
    // UntitledMenu3 and UntitledMenu2.
    EXPECT_EQ(bar.ran, row.ran);
    EXPECT_EQ(childNames(bar), row.menus);
}

// The builders add one top-level menu each, in the order UntitledMenu3, UntitledMenu2,
// UntitledMenu0, UntitledMenu4.
INSTANTIATE_TEST_SUITE_P(
    Builders, MenuBarConstruction,
    ::testing::Values(
        BuilderFailure{"Untitled0", 0, {0}, {"UntitledMenu3"}},
        BuilderFailure{"Untitled1", 1, {0, 1}, {"UntitledMenu3", "UntitledMenu2"}},
        BuilderFailure{"Untitled2", 2, {0, 1, 2}, {"UntitledMenu3", "UntitledMenu2", "UntitledMenu0"}},
        BuilderFailure{"Untitled3", 3, {0, 1, 2, 3},
                       {"UntitledMenu3", "UntitledMenu2", "UntitledMenu0", "UntitledMenu4"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
