#pragma once

#include <QString>

class QWidget;

// The keyboard focus as a user meets it: the window is shown and activated,
// and Tab and Shift+Tab are real key presses. Each returns the object name of
// the widget that holds the focus afterwards (empty for none).
QString focusOnShow(QWidget& window);
QString pressTab(QWidget& window);
QString pressBacktab(QWidget& window);
