#pragma once

// The small builders that page code is written with: one call makes a
// themed label, a frame, an entry bound to a tk::Var, a read-only combobox
// or a scrollbar wired to its widget, and returns the new window's path;
// pack() and grid() place it with their options as structs. Colours come
// from the theme's Palette by name, so a wrong name does not compile.
//
//   const Palette& c = theme.colors();
//   const std::string bar = themed_frame(path());
//   grid(bar, {.row = 1, .sticky = Sticky::EW, .pady = {14, 8}});
//   pack(themed_label(bar, TextStyle::Subtitle, "Daftar Ahli"), {.side = Side::Left});
//   pack(label(card->body(), {.text = "IFAS", .bg = c.surface_alt, .fg = c.muted, .size = 8}),
//        {.anchor = Anchor::W});

#include "tralvo/presentation/builders/frames.hpp"
#include "tralvo/presentation/builders/inputs.hpp"
#include "tralvo/presentation/builders/labels.hpp"
#include "tralvo/presentation/builders/layout.hpp"
#include "tralvo/presentation/builders/scrollbar.hpp"
#include "tralvo/presentation/builders/window_info.hpp"
