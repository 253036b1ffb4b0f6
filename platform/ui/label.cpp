/*
 * Defines the Label control. Its class description is registered once and makes new labels.
 * applyProperties maps a LabelProperties list onto the QLabel, with the shared control settings
 * applied first.
 */
#include "label.h"

#include "platform/class_description.h"
#include "platform/services.h"

namespace platform {

namespace {

ClassDescription describeLabel()
{
    ClassDescription d;
    d.runtimeName = "Label";
    d.make = [] { return new Label; };
    for (const char* op : {"Constructor", "ApplyProperties", "Text"})
        d.addOperation(op);
    return d;
}

// Code 2 centres the text and code 3 aligns it right; every other code aligns it left. Multiline
// text sits at the top, single lines sit in the middle, so code 3 with multiline false gives
// AlignRight | AlignVCenter.
Qt::Alignment textAlignment(int code, bool multiline)
{
    const Qt::Alignment vertical = multiline ? Qt::AlignTop : Qt::AlignVCenter;
    switch (code) {
    case 2:
        return Qt::AlignHCenter | vertical;
    case 3:
        return Qt::AlignRight | vertical;
    default: // 0: the default, 1: left
        return Qt::AlignLeft | vertical;
    }
}

} // namespace

// The comma expression runs the thread check before the QLabel base is built, and passes nullptr
// as its parent.
Label::Label() : QLabel((requireUiThread(), nullptr))
{
    setFocusPolicy(Qt::NoFocus);
    setTextFormat(Qt::PlainText);
}

const ClassDescription& Label::classDescription()
{
    // The function-local static registers the class on the first call only; every later call
    // returns the same description.
    static const ClassDescription& d = registerClass(describeLabel());
    return d;
}

void Label::applyProperties(const LabelProperties& p)
{
    applyControlProperties(p.control);
    setText(QString::fromStdString(p.control.caption));
    setWordWrap(p.multiline);
    setAlignment(textAlignment(p.textAlign, p.multiline));
    QPalette colours = palette();
    colours.setColor(QPalette::WindowText, p.textColor);
    setPalette(colours);
    setTextInteractionFlags(p.selectable ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
    // A transparent label leaves its background unfilled, so whatever lies behind it shows
    // through.
    setAutoFillBackground(!p.transparent);
    setFocusPolicy(Qt::NoFocus);
    lower();
}

} // namespace platform
