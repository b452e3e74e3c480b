#pragma once

// Forced into every target of the core layer (cmake/NenrinLayers.cmake): Qt's and ICU's
// headers define these macros, so including one of them after this line stops the build.
#pragma GCC poison Q_CORE_EXPORT QT_VERSION U_ICU_VERSION U_COMMON_API
