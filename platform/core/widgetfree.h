#pragma once

// Forced into every library that must stay free of windows (see nenrin_widget_free in
// platform/CMakeLists.txt): Qt Widgets and Qt Gui headers define these export macros, so
// including one of them after this line stops the build.
#pragma GCC poison Q_WIDGETS_EXPORT Q_GUI_EXPORT
