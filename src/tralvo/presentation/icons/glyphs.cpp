/*
 * Chooses an icon font once and looks glyph names up in that font's own table. icon_font and glyph
 * both go through resolved_font, so they agree on the font. The test override replaces the whole
 * cache, which makes the next call choose again.
 */
#include "tralvo/presentation/icons/glyphs.hpp"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include "tralvo/platform/platform.hpp"
#include "tralvo/presentation/icons/icons_logger.hpp"
#include "tralvo/presentation/tk/font.hpp"
#include "tralvo/presentation/tk/tcl_error.hpp"

namespace tralvo::presentation {
namespace {

struct IconFontCache {
    // Kept apart from `font` because a null font is a valid result too. Without the flag, each
    // call with no icon font would list the families and log again.
    bool resolved = false;
    const platform::IconFont* font = nullptr;  // none when resolved without a font
    IconFontFamiliesOverride::Families families;
};

// Used on the user-interface thread only.
IconFontCache& cache() {
    static IconFontCache instance;
    return instance;
}

const platform::IconFont* probe(const std::string& widget) {
    const IconFontCache& c = cache();
    try {
        const std::vector<std::string> listed =
            c.families ? c.families(widget) : tk::font_families(widget);
        // The set holds views into the strings of `listed`, which must stay unchanged while the
        // set is in use.
        const std::unordered_set<std::string_view> installed(listed.begin(), listed.end());
        for (const platform::IconFont& font : platform::icon_fonts()) {
            // The first match in the platform's order wins. The pointer is cached, so the font
            // table must outlive the cache.
            if (installed.contains(font.family)) return &font;
        }
    } catch (const tk::TclError&) {
        // Fonts that cannot be listed count as none installed.
    }
    return nullptr;
}

const platform::IconFont* resolved_font(const std::string& widget) {
    IconFontCache& c = cache();
    if (!c.resolved) {
        const platform::IconFont* font = probe(widget);
        if (!font) {
            detail::icons_logger().info(
                "Font ikon Windows tidak ditemukan; ikon UI dinonaktifkan.");
        }
        // Stored only after the probe returns: an exception that probe does not catch leaves the
        // cache unresolved, and the next call tries again.
        c.font = font;
        c.resolved = true;
    }
    return c.font;
}

}  // namespace

std::optional<std::string> icon_font(const std::string& widget) {
    const platform::IconFont* font = resolved_font(widget);
    if (!font) return std::nullopt;
    return std::string(font->family);
}

std::string glyph(std::string_view name, const std::string& widget) {
    const platform::IconFont* font = resolved_font(widget);
    if (!font) return {};
    const auto entry =
        std::find_if(font->glyphs.begin(), font->glyphs.end(),
                     [name](const platform::GlyphEntry& e) { return e.name == name; });
    return entry == font->glyphs.end() ? std::string() : std::string(entry->glyph);
}

IconFontFamiliesOverride::IconFontFamiliesOverride(Families families) {
    cache() = IconFontCache{.families = std::move(families)};
}

IconFontFamiliesOverride::~IconFontFamiliesOverride() {
    cache() = IconFontCache{};
}

}  // namespace tralvo::presentation
