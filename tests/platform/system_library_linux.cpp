/*
 * Supplies the Linux library names that the shared library tests load.
 */
#include "system_library.hpp"

namespace tralvo::platform::test {

const SystemLibrary& system_library() {
    static const SystemLibrary library{"libc.so.6", "libtidak-ada.so.9"};
    return library;
}

}  // namespace tralvo::platform::test
