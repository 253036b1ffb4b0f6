#pragma once

#include <QColor>

#include <cstdint>
#include <limits>
#include <string>

// Stored property lists of controls: fixed settings built into a program and
// applied to a control in one step. Coordinates and font sizes are in the
// window's units, which are pixels here.
namespace platform {

struct ControlProperties {
    std::string name{};
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
    std::string caption{};
    std::string fontName = "System"; // the platform's interface font
    double fontSize = 0;             // 0: the platform's own size
    int fontUnit = 0;                // 0: the window's units
    bool bold = false;
    bool italic = false;
    bool underline = false;
    // Edges of the window that the control keeps its distance to when the
    // window is resized.
    bool lockLeft = false;
    bool lockTop = false;
    bool lockRight = false;
    bool lockBottom = false;
    std::string helpTag{}; // the tooltip
    int tabPanelIndex = 0;
    std::int32_t controlIndex = std::numeric_limits<std::int32_t>::min(); // in no group
    int tabIndex = 0;
    bool tabStop = true;
    bool visible = true;
    bool enabled = true;
    bool autoDeactivate = true;
};

struct PushButtonProperties {
    ControlProperties control;
    bool isDefault = false; // pressed by Return
    bool isCancel = false;  // pressed by Escape
    int buttonStyle = 0;
    bool transparent = true;
};

struct LabelProperties {
    ControlProperties control;
    bool multiline = false; // wraps its text over several lines
    QColor textColor = Qt::black;
    int textAlign = 0; // 0: left
    bool selectable = false;
    bool transparent = false;
    std::string dataSource{};
    std::string dataField{};
};

} // namespace platform
