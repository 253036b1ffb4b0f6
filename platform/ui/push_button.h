#pragma once

#include "control.h"

#include <QPushButton>

#include <functional>

namespace platform {

class PushButton : public QPushButton, public Control {
    Q_OBJECT
public:
    // Raises ThreadAccessException off the user-interface thread.
    PushButton();

    static const ClassDescription& classDescription();
    const ClassDescription& description() const override { return classDescription(); }
    QWidget& widget() override { return *this; }

    void applyProperties(const PushButtonProperties& properties);

    // Every later press calls `handler` with this button. A failure in the
    // handler goes to the report for unhandled exceptions; the program runs on.
    void addActionHandler(std::function<void(PushButton&)> handler);
};

} // namespace platform
