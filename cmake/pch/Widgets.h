// Precompiled for the libraries with windows: the core headers and the Qt Widgets headers that
// their windows and controls include. Not the application headers: they bring the X11 names
// (Display) into every source.
#pragma once

#include "Core.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWidget>
