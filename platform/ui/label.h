#pragma once

#include "control.h"

#include <QLabel>

namespace platform {

// A static text: it takes no focus and reacts to nothing.
class Label : public QLabel, public Control {
    Q_OBJECT
public:
    // Raises ThreadAccessException off the user-interface thread.
    Label();

    static const ClassDescription& classDescription();
    const ClassDescription& description() const override { return classDescription(); }
    QWidget& widget() override { return *this; }

    // Also puts the label beneath its sibling controls, so that a label
    // overlapping a button never hides part of it or swallows its presses.
    void applyProperties(const LabelProperties& properties);
};

} // namespace platform
