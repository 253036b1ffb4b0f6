/*
 * Window holds a QVBoxLayout whose menu-bar slot takes the drawn QMenuBar; its one item is the
 * content area, which parents every registered control. Controls are found again by object name
 * among the area's direct children. Constructor raises the layout, control-creation and open
 * events in that order, then fixes the tab order before the open event. applyProperties turns a
 * WindowProperties record into flags, size constraints, colour and visibility. Closing marks the
 * window closed, and WA_DeleteOnClose then deletes it. findOpenWindow and destroyAllWindows walk
 * the application's top-level widgets.
 */
#include "window.h"

#include "menu_bar_view.h"
#include "platform/class_description.h"
#include "platform/exceptions.h"
#include "platform/menu_item.h"
#include "platform/report.h"
#include "platform/services.h"
#include "platform/text.h"

#include <QApplication>
#include <QCloseEvent>
#include <QMenuBar>
#include <QPointer>
#include <QVBoxLayout>

#include <algorithm>

namespace platform {

namespace {

ClassDescription describeWindow()
{
    ClassDescription d;
    d.runtimeName = "Window";
    d.make = [] { return new Window; };
    for (const char* op : {"Constructor", "CreateControl", "RegisterControl", "Control", "MenuBar",
                           "SetMenuBar", "ApplyProperties", "Show", "Close"})
        d.addOperation(op);
    return d;
}

Qt::WindowFlags flagsFor(const WindowProperties& p)
{
    // CustomizeWindowHint switches off the default decorations, so only the hints added below
    // appear; the title bar is always requested.
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (p.closeButton)
        flags |= Qt::WindowCloseButtonHint | Qt::WindowSystemMenuHint;
    if (p.minimizeButton)
        flags |= Qt::WindowMinimizeButtonHint;
    // The maximize and full-screen buttons also need a resizable window: maximizeButton true with
    // resizable false gives no maximize button.
    if (p.maximizeButton && p.resizable)
        flags |= Qt::WindowMaximizeButtonHint;
    if (p.fullScreenButton && p.resizable)
        flags |= Qt::WindowFullscreenButtonHint;
    return flags;
}

} // namespace

// The comma expression checks the thread before QWidget is built: Qt aborts
// on a widget made off its thread.
Window::Window()
    : QWidget((requireUiThread(), nullptr)),
      layout_(new QVBoxLayout(this)),
      content_(new QWidget(this))
{
    // An accepted close deletes the window; this is how the framework lets go of the windows it
    // holds.
    setAttribute(Qt::WA_DeleteOnClose);
    // Zero margins and spacing put the menu bar flush above the content, so the width and height
    // in WindowProperties are those of the content area alone.
    layout_->setContentsMargins(0, 0, 0, 0);
    layout_->setSpacing(0);
    layout_->addWidget(content_);
    content_->setObjectName(QStringLiteral("content"));
}

Window::~Window() = default;

const ClassDescription& Window::classDescription()
{
    // The static reference registers the description on the first call only; later calls return
    // the same registry entry.
    static const ClassDescription& d = registerClass(describeWindow());
    return d;
}

void Window::Constructor()
{
    requireUiThread();
    // Each event is raised even when an earlier handler failed, because raiseEvent runs every
    // handler through guarded.
    raiseEvent(kLayoutEvent);
    raiseEvent(kCreateControlsEvent);
    arrangeTabOrder();
    raiseEvent(kOpenEvent);
}

void Window::raiseEvent(std::string_view event)
{
    // The walk goes from the most derived description through its bases and stops at the first
    // binding that has a handler. A subclass binding therefore hides a base binding for the same
    // event, and only one handler runs per event.
    for (const ClassDescription* d = &description(); d; d = d->base)
        for (const EventBinding& binding : d->events)
            if (binding.run && text::equals(binding.event, event)) {
                guarded([&] { binding.run(*this); },
                        "Beim Aufbau des Fensters ist ein Fehler aufgetreten.");
                return;
            }
}

void Window::arrangeTabOrder()
{
    std::vector<Control*> stops;
    // Only direct children of the content area take part, and only if they are Controls with
    // tabStop set and a widget that accepts focus.
    for (QObject* child : content_->children())
        if (auto* c = dynamic_cast<Control*>(child);
            c && c->tabStop() && c->widget().focusPolicy() != Qt::NoFocus)
            stops.push_back(c);
    // stable_sort keeps the children's order among equal indices: tab indices 2, 0, 2 give the
    // order second, first, third.
    std::stable_sort(stops.begin(), stops.end(),
                     [](Control* a, Control* b) { return a->tabIndex() < b->tabIndex(); });
    if (stops.empty())
        return;
    // The focus chain is a ring: ordering the stops among themselves leaves
    // open which of them follows the window and so takes the first focus,
    // and Qt takes a ring already in order for done. The content area, which
    // precedes every control in the chain, anchors the first stop; setTabOrder
    // only moves widgets that take focus, so it does for that one call.
    const Qt::FocusPolicy contentPolicy = content_->focusPolicy();
    content_->setFocusPolicy(Qt::TabFocus);
    setTabOrder(content_, &stops.front()->widget());
    content_->setFocusPolicy(contentPolicy);
    // Each later stop is chained after its predecessor: stops A, B, C give the chain content, A,
    // B, C.
    for (std::size_t k = 1; k < stops.size(); ++k)
        setTabOrder(&stops[k - 1]->widget(), &stops[k]->widget());
}

std::unique_ptr<Control> Window::createControl(const ClassDescription& kind)
{
    requireUiThread();
    std::unique_ptr<QObject> object = platform::create(kind);
    auto* control = dynamic_cast<Control*>(object.get());
    // A kind whose object is not a Control raises IllegalCastException; the unique_ptr<QObject>
    // then deletes the object.
    if (!control)
        throw IllegalCastException("„" + kind.runtimeName + "“ ist kein Steuerelement.");
    // Ownership passes from the QObject pointer to the Control pointer of the same object.
    object.release();
    return std::unique_ptr<Control>(control);
}

void Window::registerControl(const QString& name, std::unique_ptr<Control> control)
{
    requireUiThread();
    if (!control)
        throw NilObjectException();
    // From here on the content area holds the widget as its Qt child and deletes it together with
    // the window.
    QWidget& widget = control.release()->widget();
    widget.setObjectName(name);
    widget.setParent(content_);
}

QWidget* Window::control(const QString& name) const
{
    // findChild with an empty name would match any child, so an empty name returns nullptr at
    // once.
    if (name.isEmpty())
        return nullptr;
    return content_->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
}

MenuBar* Window::menuBar() const
{
    requireUiThread();
    return menuBar_.get();
}

void Window::setMenuBar(std::shared_ptr<MenuBar> bar)
{
    requireUiThread();
    // The new bar is drawn before the old widget is deleted, so a throwing renderMenuBar leaves
    // both the old widget and the old model in place.
    std::unique_ptr<QMenuBar> drawn = bar ? renderMenuBar(*bar, this) : nullptr;
    delete menuBarWidget_;
    menuBarWidget_ = drawn.release();
    layout_->setMenuBar(menuBarWidget_);
    menuBar_ = std::move(bar);
}

void Window::applyProperties(const WindowProperties& p)
{
    requireUiThread();
    // Qt hides a widget whose window flags change, which is why visibility is set again at the
    // end.
    setWindowFlags(flagsFor(p));
    setWindowTitle(QString::fromStdString(p.title));
    if (p.resizable) {
        layout_->setSizeConstraint(QLayout::SetDefaultConstraint);
        content_->setMinimumSize(p.minWidth, p.minHeight);
        // Values above QWIDGETSIZE_MAX, Qt's largest widget size, are cut down to it.
        content_->setMaximumSize(std::min(p.maxWidth, QWIDGETSIZE_MAX),
                                 std::min(p.maxHeight, QWIDGETSIZE_MAX));
        content_->resize(p.width, p.height);
    } else {
        // With the content fixed at width by height and a fixed-size layout, the window itself
        // cannot be resized.
        layout_->setSizeConstraint(QLayout::SetFixedSize);
        content_->setFixedSize(p.width, p.height);
    }
    content_->setAutoFillBackground(p.hasBackColor);
    if (p.hasBackColor) {
        QPalette colours = content_->palette();
        colours.setColor(QPalette::Window, p.backColor);
        content_->setPalette(colours);
    }
    if (menuBarWidget_)
        menuBarWidget_->setVisible(p.menuBarVisible);
    // Activating now applies the new constraints before the window is shown, so its first size
    // already follows them.
    layout_->activate();
    // Full screen applies only to a visible window; fullScreen with visible false just hides it.
    if (p.visible && p.fullScreen)
        showFullScreen();
    else
        setVisible(p.visible);
}

void Window::closeEvent(QCloseEvent* event)
{
    QWidget::closeEvent(event);
    // closed_ is set only for an accepted close, so a refused close leaves the window open for
    // findOpenWindow and dialogParent.
    if (event->isAccepted())
        closed_ = true;
}

Window* findOpenWindow(std::string_view runtimeName)
{
    requireUiThread();
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget);
            window && window->isOpen() && window->description().runtimeName == runtimeName)
            return window;
    return nullptr;
}

void destroyAllWindows()
{
    // Deleting one window may take others with it.
    std::vector<QPointer<Window>> windows;
    for (QWidget* widget : QApplication::topLevelWidgets())
        if (auto* window = qobject_cast<Window*>(widget))
            windows.emplace_back(window);
    for (const QPointer<Window>& window : windows)
        delete window.data();
}

} // namespace platform
