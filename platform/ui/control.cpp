/*
 * Checks the thread when a control is constructed, and applies the settings that every stored
 * property list shares to the control's widget. Tab index and tab stop are kept on the control
 * itself, not on the widget.
 */
#include "control.h"

#include "platform/services.h"

#include <QApplication>
#include <QWidget>

namespace platform {

void Control::Constructor()
{
    requireUiThread();
}

void Control::applyControlProperties(const ControlProperties& p)
{
    requireUiThread();
    QWidget& w = widget();
    w.setObjectName(QString::fromStdString(p.name));
    w.setGeometry(p.left, p.top, p.width, p.height);

    // Starts from the application font: an empty name, "System" or a size of 0 keep the platform's
    // own family or size. A size of 11.5 becomes 12 pixels.
    QFont font = QApplication::font();
    if (!p.fontName.empty() && p.fontName != "System")
        font.setFamily(QString::fromStdString(p.fontName));
    if (p.fontSize > 0)
        font.setPixelSize(qRound(p.fontSize));
    font.setBold(p.bold);
    font.setItalic(p.italic);
    font.setUnderline(p.underline);
    w.setFont(font);

    w.setToolTip(QString::fromStdString(p.helpTag));
    tabIndex_ = p.tabIndex;
    tabStop_ = p.tabStop;
    w.setEnabled(p.enabled);
    w.setVisible(p.visible);
}

} // namespace platform
