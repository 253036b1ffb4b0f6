/*
 * Sends real key events through QApplication to whichever widget holds the focus, falling back to
 * the window. It reads back the focus widget's object name after each press, or after the window
 * is shown, activated and its pending events are processed.
 */
#include "focus.h"

#include <QApplication>
#include <QKeyEvent>
#include <QWidget>

namespace {

QString focusName()
{
    const QWidget* focus = QApplication::focusWidget();
    return focus ? focus->objectName() : QString();
}

QString press(QWidget& window, Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    QWidget* target = QApplication::focusWidget();
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QApplication::sendEvent(target ? target : &window, &event);
    return focusName();
}

} // namespace

QString focusOnShow(QWidget& window)
{
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    QApplication::processEvents();
    return focusName();
}

QString pressTab(QWidget& window)
{
    return press(window, Qt::Key_Tab, Qt::NoModifier);
}

QString pressBacktab(QWidget& window)
{
    return press(window, Qt::Key_Backtab, Qt::ShiftModifier);
}
