#pragma once

// A library every machine of the system has, which exports the C runtime's
// abs, and the name of one that exists nowhere.

namespace tralvo::platform::test {

struct SystemLibrary {
    const char* file;
    const char* missing_file;
};

const SystemLibrary& system_library();

}  // namespace tralvo::platform::test
