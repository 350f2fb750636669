#pragma once

// The glyph tables of the icon fonts: the same 33 names in the same order
// for every font, each mapped to one character (UTF-8).

#include <array>
#include <span>
#include <string_view>

namespace tralvo::platform {

struct GlyphEntry {
    std::string_view name;
    std::string_view glyph;
};

struct IconFont {
    std::string_view family;
    std::span<const GlyphEntry> glyphs;
};

// Segoe Fluent Icons and Segoe MDL2 Assets share one table of private-use
// code points. "new"/"add", "help"/"question" and "about"/"info" share a
// glyph.
inline constexpr std::array<GlyphEntry, 33> kSegoeIconGlyphs{{
    {"new", "\uE710"},    {"open", "\uE838"},     {"save", "\uE74E"},      {"add", "\uE710"},
    {"edit", "\uE70F"},   {"delete", "\uE74D"},   {"export", "\uE896"},    {"import", "\uE8B5"},
    {"report", "\uE8A5"}, {"search", "\uE721"},   {"dashboard", "\uE80F"}, {"list", "\uE8FD"},
    {"people", "\uE716"}, {"star", "\uE734"},     {"compare", "\uE8A9"},   {"matrix", "\uE80A"},
    {"chart", "\uE9D2"},  {"theme", "\uE706"},    {"moon", "\uE708"},      {"settings", "\uE713"},
    {"help", "\uE897"},   {"about", "\uE946"},    {"info", "\uE946"},      {"warning", "\uE7BA"},
    {"error", "\uEA39"},  {"question", "\uE897"}, {"success", "\uE73E"},   {"heart", "\uEB51"},
    {"update", "\uE72C"}, {"close", "\uE8BB"},    {"chevron", "\uE76C"},   {"up", "\uE70E"},
    {"down", "\uE70D"},
}};

// Symbols that DejaVu Sans has, for systems without the Segoe icon fonts.
// The same three pairs share a glyph.
inline constexpr std::array<GlyphEntry, 33> kDejaVuIconGlyphs{{
    {"new", "\u271A"},    {"open", "\u2197"},   {"save", "\u21A7"},      {"add", "\u271A"},
    {"edit", "\u270E"},   {"delete", "\u232B"}, {"export", "\u21E7"},    {"import", "\u21E9"},
    {"report", "\u25A4"}, {"search", "\u26B2"}, {"dashboard", "\u2302"}, {"list", "\u2630"},
    {"people", "\u263A"}, {"star", "\u2605"},   {"compare", "\u21C4"},   {"matrix", "\u229E"},
    {"chart", "\u25A6"},  {"theme", "\u25D0"},  {"moon", "\u263E"},      {"settings", "\u2699"},
    {"help", "?"},        {"about", "\u2139"},  {"info", "\u2139"},      {"warning", "\u26A0"},
    {"error", "\u2716"},  {"question", "?"},    {"success", "\u2714"},   {"heart", "\u2665"},
    {"update", "\u21BB"}, {"close", "\u2715"},  {"chevron", "\u276F"},   {"up", "\u25B2"},
    {"down", "\u25BC"},
}};

inline constexpr std::string_view kSegoeFluentIcons = "Segoe Fluent Icons";
inline constexpr std::string_view kSegoeMdl2Assets = "Segoe MDL2 Assets";
inline constexpr std::string_view kDejaVuSans = "DejaVu Sans";

}  // namespace tralvo::platform
