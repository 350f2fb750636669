#include "tralvo/presentation/tk/string_boundary.hpp"

#include <algorithm>

#include "tralvo/presentation/tk/tcl_api.hpp"
#include "tralvo/text/utf8.hpp"

namespace tralvo::presentation::tk {
namespace {

Tcl_Encoding utf8_encoding() {
    // Fetched once and kept for the life of the process.
    static const Tcl_Encoding encoding = Tcl_GetEncoding(nullptr, "utf-8");
    return encoding;
}

bool is_plain_ascii(std::string_view bytes) noexcept {
    return std::all_of(bytes.begin(), bytes.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b != 0 && b < 0x80;
    });
}

}  // namespace

Tcl_Obj* to_tcl(std::string_view text) {
    if (is_plain_ascii(text)) return Tcl_NewStringObj(text.data(), static_cast<int>(text.size()));
    const std::string valid = text::repair_utf8(text);
    // Valid UTF-8 without NUL and without characters beyond the BMP is
    // already Tcl's internal form.
    const bool same_form = std::none_of(valid.begin(), valid.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0 || b >= 0xF0;
    });
    if (same_form) return Tcl_NewStringObj(valid.data(), static_cast<int>(valid.size()));
    Tcl_DString ds;
    Tcl_ExternalToUtfDString(utf8_encoding(), valid.data(), static_cast<int>(valid.size()), &ds);
    Tcl_Obj* obj = Tcl_NewStringObj(Tcl_DStringValue(&ds), Tcl_DStringLength(&ds));
    Tcl_DStringFree(&ds);
    return obj;
}

std::string from_tcl(Tcl_Obj* obj) {
    int length = 0;
    const char* bytes = Tcl_GetStringFromObj(obj, &length);
    const std::string_view internal(bytes, static_cast<std::size_t>(length));
    if (is_plain_ascii(internal)) return std::string(internal);
    // C0 (the NUL form) and ED (surrogate halves) are the only lead bytes
    // whose meaning differs between the two forms.
    const bool same_form = std::none_of(internal.begin(), internal.end(), [](char c) {
        const auto b = static_cast<unsigned char>(c);
        return b == 0xC0 || b == 0xED;
    });
    if (same_form) return text::repair_utf8(internal);
    Tcl_DString ds;
    Tcl_UtfToExternalDString(utf8_encoding(), bytes, length, &ds);
    std::string out = text::repair_utf8(
        std::string_view(Tcl_DStringValue(&ds), static_cast<std::size_t>(Tcl_DStringLength(&ds))));
    Tcl_DStringFree(&ds);
    return out;
}

}  // namespace tralvo::presentation::tk
