// The main window on the offscreen platform: its frame, its five controls,
// the drawn menu bar and the registry of open windows.

#include "focus.h"
#include "shell_fixture.h"

#include "shell/fenster1.h"
#include "shell/menue.h"

#include "platform/application.h"
#include "platform/exceptions.h"
#include "platform/menu_item.h"
#include "platform/ui/label.h"
#include "platform/ui/push_button.h"

#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QMenuBar>

#include <thread>

namespace {

// ShellTest supplies openMainWindow and the `services` member whose `quits` the quit test reads.
class MainWindow : public ShellTest {};

// The window's height is the 193-pixel content area plus the menu bar's size hint, so the bar sits
// inside the frame above the controls. Equal minimum and maximum sizes mean the window cannot be
// resized.
TEST_F(MainWindow, HasItsTitleAFixedContentAreaAndNoMaximiseButton)
{
    class Fenster1& window = openMainWindow();

    EXPECT_EQ(window.windowTitle(), QStringLiteral("Adressfähre v1.0.1"));
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(window.contentArea()->size(), QSize(380, 193));
    EXPECT_EQ(window.minimumSize(), window.maximumSize());
    EXPECT_EQ(window.size(), QSize(380, 193 + window.menuBarWidget()->sizeHint().height()));

    const Qt::WindowFlags flags = window.windowFlags();
    EXPECT_TRUE(flags.testFlag(Qt::WindowTitleHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_TRUE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowFullscreenButtonHint));
}

// Expected state of one control. `geometry` is relative to the content area, `fontPixels` is a
// pixel size rather than points, and `wraps` is checked only for labels.
struct ControlRow {
    const char* name;
    bool button;
    QRect geometry;
    const char* text;
    int fontPixels;
    bool wraps;
};

// The label's text must match this character for character, including the escaped quotes around
// the menu path.
const char* const kInstructions =
    "Die Daten müssen aus Finorama im csv-Format exportiert werden und diese Datei dann mit "
    "\"Datei auswählen\" ausgewählt werden. Danach wird eine Datei erzeugt, die Sie in Kontolux "
    "über den Menüpunkt \"Ablage/Importieren/Empfängerliste\" eingeladen werden kann.";

void PrintTo(const ControlRow& row, std::ostream* os)
{
    *os << row.name;
}

// Each row of the suite opens its own main window through the fixture.
class Controls : public ShellTest, public ::testing::WithParamInterface<ControlRow> {};

TEST_P(Controls, StandWhereTheStoredListPutsThem)
{
    const ControlRow& row = GetParam();
    class Fenster1& window = openMainWindow();

    // ASSERT ends the row when no control has this name, so the checks below never dereference
    // null.
    QWidget* control = window.control(QString::fromUtf8(row.name));
    ASSERT_NE(control, nullptr);
    EXPECT_EQ(control->parentWidget(), window.contentArea());
    EXPECT_EQ(control->geometry(), row.geometry);
    EXPECT_EQ(control->font().pixelSize(), row.fontPixels);
    EXPECT_TRUE(control->isVisible());
    EXPECT_TRUE(control->isEnabled());
    EXPECT_TRUE(control->toolTip().isEmpty());
    // Buttons take focus and none of them is the default button. Labels take no focus and allow no
    // text selection, which is why Tab visits only the two buttons.
    if (row.button) {
        auto* button = qobject_cast<platform::PushButton*>(control);
        ASSERT_NE(button, nullptr);
        EXPECT_EQ(button->text(), QString::fromUtf8(row.text));
        EXPECT_FALSE(button->isDefault());
        EXPECT_NE(button->focusPolicy(), Qt::NoFocus);
    } else {
        auto* label = qobject_cast<platform::Label*>(control);
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), QString::fromUtf8(row.text));
        EXPECT_EQ(label->wordWrap(), row.wraps);
        EXPECT_EQ(label->focusPolicy(), Qt::NoFocus);
        EXPECT_EQ(label->textInteractionFlags(), Qt::NoTextInteraction);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Window, Controls,
    ::testing::Values(
        ControlRow{"btn_quit", true, QRect(291, 153, 69, 20), "Ende", 12, false},
        ControlRow{"btn_datei", true, QRect(20, 101, 196, 20), "Finorama-Datei auswählen", 12, false},
        ControlRow{"StaticText1", false, QRect(20, 14, 353, 20),
                   "Konvertierung von Adressdaten aus Finorama für Kontolux", 12, false},
        ControlRow{"StaticText3", false, QRect(159, 165, 212, 20), "", 12, false},
        ControlRow{"StaticText5", false, QRect(19, 36, 352, 53), kInstructions, 9, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Every QObject child counts, not just widgets, so any extra helper object under the content area
// would fail this. The sort is case-sensitive: uppercase "StaticText" names come before "btn_".
TEST_F(MainWindow, HoldsExactlyItsFiveControls)
{
    class Fenster1& window = openMainWindow();
    QStringList names;
    for (QObject* child : window.contentArea()->children())
        names << child->objectName();
    names.sort();
    EXPECT_EQ(names, (QStringList{"StaticText1", "StaticText3", "StaticText5", "btn_datei", "btn_quit"}));
}

// With only two tab stops, Tab and Backtab both alternate between the buttons.
TEST_F(MainWindow, EndeHasTheFirstFocusAndTabGoesToTheFileButtonAndBack)
{
    class Fenster1& window = openMainWindow();
    EXPECT_EQ(focusOnShow(window), QStringLiteral("btn_quit"));
    EXPECT_EQ(pressTab(window), QStringLiteral("btn_datei"));
    EXPECT_EQ(pressTab(window), QStringLiteral("btn_quit"));
    EXPECT_EQ(pressBacktab(window), QStringLiteral("btn_datei"));
    EXPECT_EQ(pressBacktab(window), QStringLiteral("btn_quit"));
}

// The button covers x 291 to 359 and y 153 to 172. The empty label covers x 159 to 370 and y 165
// to 184. The point (300, 170) lies in both, and childAt must still find the button.
TEST_F(MainWindow, AButtonStaysWholeWhereTheEmptyLabelOverlapsIt)
{
    class Fenster1& window = openMainWindow();
    // The strip from 291 to 360 across and 165 to 173 down belongs to both.
    EXPECT_EQ(window.contentArea()->childAt(300, 170), window.control(QStringLiteral("btn_quit")));
}

// The window, the application and Menü() all share a single menu bar object. It has four items,
// two of which the drawn bar hides (see the next test).
TEST_F(MainWindow, ShowsTheOneMenuBarThatTheApplicationHolds)
{
    class Fenster1& window = openMainWindow();
    ASSERT_NE(platform::application(), nullptr);
    EXPECT_EQ(window.menuBar(), Menü().get());
    EXPECT_EQ(window.menuBar(), platform::application()->menuBar());
    EXPECT_EQ(Menü()->items().size(), 4);
}

// Defaulting operator== lets whole vectors of drawn items be compared with EXPECT_EQ.
struct DrawnItem {
    QString text;
    QString shortcut;
    bool enabled;
    bool separator;
    bool operator==(const DrawnItem&) const = default;
};

// Only visible actions count. PortableText writes shortcuts as "Ctrl+Q" on every platform, so the
// expected strings do not depend on the OS.
std::vector<DrawnItem> shownItems(const QMenu& menu)
{
    std::vector<DrawnItem> items;
    for (QAction* action : menu.actions())
        if (action->isVisible())
            items.push_back({action->text(), action->shortcut().toString(QKeySequence::PortableText),
                             action->isEnabled(), action->isSeparator()});
    return items;
}

TEST_F(MainWindow, DrawsTheMenusWithTextsAndHidesWhatHasNone)
{
    class Fenster1& window = openMainWindow();
    QMenuBar* bar = window.menuBarWidget();
    ASSERT_NE(bar, nullptr);
    EXPECT_TRUE(bar->isVisible());

    QStringList titles;
    for (QAction* action : bar->actions())
        if (action->isVisible())
            titles << action->text();
    EXPECT_EQ(titles, (QStringList{"Ablage", "Bearbeiten"}));
    // Four menus exist, but only the two with titles are visible.
    EXPECT_EQ(bar->actions().size(), 4);

    const QMenu* file = bar->findChild<QMenu*>(QStringLiteral("UntitledMenu2"));
    ASSERT_NE(file, nullptr);
    EXPECT_EQ(shownItems(*file), (std::vector<DrawnItem>{{"Beenden", "Ctrl+Q", true, false}}));

    const QMenu* edit = bar->findChild<QMenu*>(QStringLiteral("UntitledMenu0"));
    ASSERT_NE(edit, nullptr);
    // The program attaches no action to the edit items: they are shown
    // disabled.
    EXPECT_EQ(shownItems(*edit), (std::vector<DrawnItem>{{"Undo", "Ctrl+Z", false, false},
                                                         {"", "", true, true},
                                                         {"Ausschneiden", "Ctrl+X", false, false},
                                                         {"Kopieren", "Ctrl+C", false, false},
                                                         {"Einfügen", "Ctrl+V", false, false},
                                                         {"Löschen", "", false, false}}));
    // Eight actions, of which the six above are visible.
    EXPECT_EQ(edit->actions().size(), 8);

    QAction* quit = file->findChild<QAction*>(QStringLiteral("FileQuit"));
    ASSERT_NE(quit, nullptr);
    // Triggering the quit action must reach the services' quit exactly once, with exit code 0.
    EXPECT_EQ(quit->menuRole(), QAction::QuitRole);
    quit->trigger();
    EXPECT_EQ(services.quits, std::vector<int>{0});
}

// The `windows` lambda counts the top-level Fenster1 widgets, which shows that a second call did
// not build a second window.
TEST_F(MainWindow, IsCreatedOnceAndAgainOnlyAfterItHasBeenClosed)
{
    class Fenster1& window = openMainWindow();
    const auto windows = [] {
        int count = 0;
        for (QWidget* w : QApplication::topLevelWidgets())
            count += qobject_cast<class Fenster1*>(w) != nullptr;
        return count;
    };
    // Setting `f` marks the instance, so a rebuilt window would show up as an empty `f`.
    window.f.emplace(QStringLiteral("/tmp/export.csv"));

    EXPECT_EQ(&Fenster1(), &window);
    EXPECT_EQ(windows(), 1);
    EXPECT_TRUE(window.f.has_value());

    ASSERT_TRUE(window.close());
    EXPECT_EQ(platform::findOpenWindow("Fenster1.Fenster1"), nullptr);
    // After closing, the call builds a fresh window with empty state: no file, lastIndex -1 on an
    // empty `zeilen`, zero lines. It is reattached to the same shared menu bar.
    class Fenster1& second = Fenster1();
    EXPECT_NE(&second, &window);
    EXPECT_FALSE(second.f.has_value());
    EXPECT_EQ(second.zeilen.lastIndex(), -1);
    EXPECT_EQ(second.anz_zeilen, 0);
    EXPECT_EQ(second.menuBar(), Menü().get());
}

// Fenster1() called on another thread must throw ThreadAccessException and leave no window
// registered. `refused` is read only after join, so the two threads never touch it at once.
TEST_F(MainWindow, IsNotBuiltOffTheUserInterfaceThread)
{
    bool refused = false;
    std::thread([&] {
        try {
            (void)Fenster1();
        } catch (const platform::ThreadAccessException&) {
            refused = true;
        }
    }).join();
    EXPECT_TRUE(refused);
    EXPECT_EQ(platform::findOpenWindow("Fenster1.Fenster1"), nullptr);
}

} // namespace
