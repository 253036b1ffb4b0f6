#pragma once

#include <QColor>

#include <string>

namespace platform {

// The stored property list of a window. Width and height are those of the
// content area, below the menu bar where the platform draws one inside the
// window.
struct WindowProperties {
    int width = 300;
    int height = 300;
    int minWidth = 64;
    int minHeight = 64;
    int maxWidth = 32000;
    int maxHeight = 32000;
    int type = 0; // 0: a document window
    std::string title{};
    bool closeButton = true;
    bool maximizeButton = true;
    bool minimizeButton = true;
    bool fullScreenButton = false;
    bool resizable = true;
    bool composited = false;
    int platformDefinitionCode = 0;
    bool fullScreen = false;
    int defaultLocation = 0; // 0: where the window manager puts it
    bool visible = true;
    bool hasBackColor = false;
    QColor backColor = Qt::white;
    bool menuBarVisible = true;
    bool liveResize = false;
};

} // namespace platform
