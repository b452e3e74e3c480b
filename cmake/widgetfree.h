#pragma once

// Forced into every target of the widget_free layer (cmake/NenrinLayers.cmake): Qt Widgets and
// Qt Gui headers define these export macros, so including one of them after this line stops
// the build.
#pragma GCC poison Q_WIDGETS_EXPORT Q_GUI_EXPORT
