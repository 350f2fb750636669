#pragma once

// The presentation layer's top level: the main window and the theme, for
// callers that need not know the modules inside the layer.

#include "tralvo/presentation/main_window/main_window.hpp"
#include "tralvo/presentation/theme.hpp"
