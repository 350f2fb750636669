#pragma once

// call(words...): one Tcl command, one C++ argument per Tcl word.
//
//   call("label", path, "-text", name, "-font", Font{family, 10, "bold"});
//
// The words go to Tcl_EvalObjv as they are: nothing is parsed, substituted or
// joined into a script, so a name holding "[exit 1]", braces, "$x" or "%W"
// stays plain data. A Tcl error becomes a TclError with Tcl's message and its
// errorInfo; the result comes back as an Obj.

#include <array>
#include <span>

#include "tralvo/presentation/tk/obj.hpp"
#include "tralvo/presentation/tk/tcl_error.hpp"

namespace tralvo::presentation::tk {

// The same for a word list built at run time (options that vary).
Obj call_words(std::span<const Obj> words);

template <class... Words>
Obj call(const Words&... words) {
    const std::array<Obj, sizeof...(Words)> objs{Obj(words)...};
    return call_words(objs);
}

}  // namespace tralvo::presentation::tk
