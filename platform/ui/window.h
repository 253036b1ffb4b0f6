#pragma once

#include "control.h"
#include "window_properties.h"

#include <QWidget>

#include <memory>
#include <string_view>

class QMenuBar;
class QVBoxLayout;

namespace platform {

struct ClassDescription;

class MenuBar;

// The framework's window: a menu bar drawn from the menu model above a
// content area that holds the controls. Closing the window destroys it.
class Window : public QWidget {
    Q_OBJECT
public:
    // The events that Constructor raises, in this order.
    static constexpr std::string_view kLayoutEvent = "Layout";
    static constexpr std::string_view kCreateControlsEvent = "CreateControls";
    static constexpr std::string_view kOpenEvent = "Open";

    // Raises ThreadAccessException off the user-interface thread.
    Window();
    ~Window() override;

    static const ClassDescription& classDescription();
    virtual const ClassDescription& description() const { return classDescription(); }

    // Builds and opens the window: raises the layout, control-creation and
    // open events. A failure in a handler goes to the report and the window
    // is built on as far as it can be.
    virtual void Constructor();

    // A new control of the kind `kind` describes, not yet registered.
    std::unique_ptr<Control> createControl(const ClassDescription& kind);
    // The window holds the control from now on and finds it by `name`.
    void registerControl(const QString& name, std::unique_ptr<Control> control);
    // The control registered under `name`, or nullptr.
    QWidget* control(const QString& name) const;

    // Raise ThreadAccessException off the user-interface thread.
    MenuBar* menuBar() const;
    void setMenuBar(std::shared_ptr<MenuBar> bar);
    // The drawn bar, or nullptr while no bar is attached.
    QMenuBar* menuBarWidget() const { return menuBarWidget_; }
    QWidget* contentArea() const { return content_; }

    void applyProperties(const WindowProperties& properties);

    // False once the window has been closed.
    bool isOpen() const { return !closed_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void raiseEvent(std::string_view event);
    void arrangeTabOrder();

    QVBoxLayout* layout_;
    QWidget* content_;
    QMenuBar* menuBarWidget_ = nullptr;
    std::shared_ptr<MenuBar> menuBar_;
    bool closed_ = false;
};

// The registry of open windows: the first open window whose class has the
// run-time name `runtimeName`, or nullptr. Raises ThreadAccessException off
// the user-interface thread.
Window* findOpenWindow(std::string_view runtimeName);

// Destroys every window; the last finaliser before the toolkit goes.
void destroyAllWindows();

} // namespace platform
