/*
 * Supplies the Windows library names that the shared library tests load.
 */
#include "system_library.hpp"

namespace tralvo::platform::test {

const SystemLibrary& system_library() {
    static const SystemLibrary library{"msvcrt.dll", "tidak-ada.dll"};
    return library;
}

}  // namespace tralvo::platform::test
