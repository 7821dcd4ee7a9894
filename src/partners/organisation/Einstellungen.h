#pragma once

#include "services/frame/WindowSettings.h"

namespace tarvik::partners::organisation {

// The client company whose ranges number rows across the installation: client companies,
// persons and own delivery addresses keep their number whichever client company they belong to.
inline constexpr qint32 kInstallation = 0;

// What the organisation windows maintain (table, key, fields), without their widgets: the
// windows declare these, and the routines that create rows without a window save through them.
services::frame::WindowSettings Firmenstamm();
services::frame::WindowSettings Standorte();
services::frame::WindowSettings Lieferadressen();
services::frame::WindowSettings Personalstamm();

} // namespace tarvik::partners::organisation
