#pragma once

// The one place where text crosses between standard UTF-8 and Tcl's internal
// "modified UTF-8" (NUL as C0 80, characters beyond the BMP as surrogate
// pairs). Both directions repair ill-formed input to U+FFFD, so every string
// that leaves the binding is valid UTF-8.

#include <string>
#include <string_view>

struct Tcl_Obj;

namespace tralvo::presentation::tk {

// A new, unshared Tcl object (reference count 0) holding `text`.
Tcl_Obj* to_tcl(std::string_view text);

// The text of `obj` as valid, standard UTF-8.
std::string from_tcl(Tcl_Obj* obj);

}  // namespace tralvo::presentation::tk
