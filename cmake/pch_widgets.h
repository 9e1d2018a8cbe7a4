#pragma once
// The shared headers of the layers that draw.
#include "cmake/pch_core.h"

#include <QtWidgets/QWidget>
