// Precompiled for the test programs: the widget headers and GoogleTest.
#pragma once

#include "Widgets.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
