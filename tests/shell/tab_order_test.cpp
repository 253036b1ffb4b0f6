// The keyboard focus of a window follows the controls' stored tab
// positions, whatever order the controls were created in.

#include "focus.h"

#include "platform/ui/label.h"
#include "platform/ui/push_button.h"
#include "platform/ui/window.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// One control to create, either a push button or a label, with its stored tab position; tabStop
// defaults to true, so a row spells it out only to turn it off.
struct TabControl {
    const char* name;
    bool button;
    int tabIndex;
    bool tabStop = true;
};

// One case: the controls in creation order and the names focus must visit, starting from the first
// focus; `name` also becomes the instance name through the lambda that closes the suite.
struct TabRow {
    const char* name;
    std::vector<TabControl> controls; // in the order of creation
    QStringList expected;              // first focus first, then each Tab
};

// googletest finds this overload by argument-dependent lookup and prints only the row's name in
// failure messages, instead of the struct's raw bytes.
void PrintTo(const TabRow& row, std::ostream* os)
{
    *os << row.name;
}

void addControl(platform::Window& window, const TabControl& wanted)
{
    // Both kinds get the same 40 by 20 properties with the name as caption, so the only difference
    // between rows is the control's class, tab position and tab-stop flag.
    const platform::ControlProperties control{.name = wanted.name, .width = 40, .height = 20,
                                              .caption = wanted.name, .tabIndex = wanted.tabIndex,
                                              .tabStop = wanted.tabStop};
    if (wanted.button) {
        auto button = std::make_unique<platform::PushButton>();
        button->applyProperties({.control = control});
        window.registerControl(QString::fromLatin1(wanted.name), std::move(button));
    } else {
        auto label = std::make_unique<platform::Label>();
        label->applyProperties({.control = control});
        window.registerControl(QString::fromLatin1(wanted.name), std::move(label));
    }
}

class TabOrder : public ::testing::TestWithParam<TabRow> {};

TEST_P(TabOrder, FirstFocusAndTabFollowTheStoredPositions)
{
    const TabRow& row = GetParam();
    auto window = std::make_unique<platform::Window>();
    for (const TabControl& wanted : row.controls)
        addControl(*window, wanted);
    // Constructor runs only after every control is registered.
    window->Constructor();

    // The first focus plus one Tab per expected name visits the list and returns to its head. For
    // {"a", "b"}: a on show, then b, then a again.
    QStringList forward{focusOnShow(*window)};
    for (qsizetype k = 1; k < row.expected.size() + 1; ++k)
        forward << pressTab(*window);
    QStringList expectedForward = row.expected;
    expectedForward << row.expected.front(); // and round again
    EXPECT_EQ(forward, expectedForward);

    // Backtab starts where the forward walk stopped, on the first name, so N presses give the list
    // reversed from its last entry. For {"c", "b", "a"} they give a, b, c.
    QStringList backward;
    for (qsizetype k = 0; k < row.expected.size(); ++k)
        backward << pressBacktab(*window);
    QStringList expectedBackward;
    for (qsizetype k = row.expected.size() - 1; k >= 0; --k)
        expectedBackward << row.expected[k];
    EXPECT_EQ(backward, expectedBackward);
}

// Only the relative order of positions counts, so gaps such as 0, 3, 7 are fine. Ties keep
// creation order. Labels and buttons with tabStop false never take focus.
INSTANTIATE_TEST_SUITE_P(
    Positions, TabOrder,
    ::testing::Values(
        TabRow{"InCreationOrder", {{"a", true, 0}, {"b", true, 2}}, {"a", "b"}},
        TabRow{"CreatedFirstButPlacedLater", {{"a", true, 4}, {"b", true, 2}}, {"b", "a"}},
        TabRow{"ThreeReversed", {{"a", true, 9}, {"b", true, 5}, {"c", true, 1}}, {"c", "b", "a"}},
        TabRow{"GapsAndAMiddleOne", {{"a", true, 0}, {"b", true, 7}, {"c", true, 3}}, {"a", "c", "b"}},
        TabRow{"EqualPositionsKeepCreationOrder", {{"a", true, 1}, {"b", true, 1}, {"c", true, 0}},
               {"c", "a", "b"}},
        TabRow{"LabelsAreNoStopsWhereverTheyStand",
               {{"l1", false, 0}, {"a", true, 4}, {"l2", false, 1}, {"b", true, 2}}, {"b", "a"}},
        TabRow{"AButtonWithoutTabStopIsSkipped",
               {{"a", true, 0, false}, {"b", true, 2}, {"c", true, 1}}, {"c", "b"}}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
