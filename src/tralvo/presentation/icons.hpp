#pragma once

// The glyphs of the icon font and the window icon.

#include "tralvo/presentation/icons/glyphs.hpp"
#include "tralvo/presentation/icons/window_icon.hpp"
