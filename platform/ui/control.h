#pragma once

#include "control_properties.h"

class QWidget;

namespace platform {

struct ClassDescription;

// What every control of a window has besides its widget: the construction
// that the framework runs on a new control, its description, and the
// settings shared by all stored property lists.
class Control {
public:
    virtual ~Control() = default;

    // Runs on a new control before it is registered; raises
    // ThreadAccessException off the user-interface thread.
    virtual void Constructor();
    virtual QWidget& widget() = 0;
    virtual const ClassDescription& description() const = 0;

    int tabIndex() const { return tabIndex_; }
    bool tabStop() const { return tabStop_; }

protected:
    void applyControlProperties(const ControlProperties& properties);

private:
    int tabIndex_ = 0;
    bool tabStop_ = true;
};

} // namespace platform
