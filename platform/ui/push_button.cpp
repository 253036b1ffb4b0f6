/*
 * Defines the PushButton control. Its class description is registered once and makes new buttons.
 * applyProperties maps a PushButtonProperties list onto the QPushButton, and addActionHandler runs
 * a handler on every click, with failures reported through guarded.
 */
#include "push_button.h"

#include "platform/class_description.h"
#include "platform/exceptions.h"
#include "platform/report.h"
#include "platform/services.h"

namespace platform {

namespace {

ClassDescription describePushButton()
{
    ClassDescription d;
    d.runtimeName = "PushButton";
    d.make = [] { return new PushButton; };
    for (const char* op : {"Constructor", "ApplyProperties", "AddActionHandler", "Caption"})
        d.addOperation(op);
    return d;
}

} // namespace

// The comma expression checks the thread before QWidget is built: Qt aborts
// on a widget made off its thread.
PushButton::PushButton() : QPushButton((requireUiThread(), nullptr)) {}

const ClassDescription& PushButton::classDescription()
{
    static const ClassDescription& d = registerClass(describePushButton());
    return d;
}

void PushButton::applyProperties(const PushButtonProperties& p)
{
    applyControlProperties(p.control);
    setText(QString::fromStdString(p.control.caption));
    // With auto-default off, a button does not become the default just by taking focus, so only
    // isDefault decides what Return presses.
    setAutoDefault(false);
    setDefault(p.isDefault);
    if (p.isCancel)
        setShortcut(QKeySequence(Qt::Key_Escape));
    // A button without a tab stop still takes focus when clicked, but Tab skips it.
    setFocusPolicy(p.control.tabStop ? Qt::StrongFocus : Qt::ClickFocus);
}

void PushButton::addActionHandler(std::function<void(PushButton&)> handler)
{
    requireUiThread();
    if (!handler)
        throw NilObjectException();
    // Each call adds another connection, so all handlers run on a click, in the order they were
    // added. The message is built at click time, from the caption shown then.
    connect(this, &QPushButton::clicked, this, [this, handler = std::move(handler)] {
        const std::string what = "„" + text().toStdString() + "“ ist fehlgeschlagen.";
        guarded([&] { handler(*this); }, what);
    });
}

} // namespace platform
