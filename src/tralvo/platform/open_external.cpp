#include "tralvo/platform/open_external.hpp"

#include <mutex>

#include <fmt/format.h>

#include "tralvo/platform/platform.hpp"

namespace tralvo::platform {
namespace {

struct Recording {
    std::mutex mutex;
    bool active = false;
    std::vector<std::string> targets;
};

Recording& recording() {
    // Never deleted, so it can still be used while static objects are being destroyed at exit.
    static auto* instance = new Recording;
    return *instance;
}

bool is_unreserved(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
           c == '.' || c == '_' || c == '~' || c == '/';
}

}  // namespace

std::string file_uri(const std::filesystem::path& path) {
    const std::u8string generic = path.generic_u8string();
    std::string uri = "file://";
    for (const char8_t ch : generic) {
        const auto c = static_cast<unsigned char>(ch);
        if (is_unreserved(c)) {
            uri += static_cast<char>(c);
        } else {
            fmt::format_to(std::back_inserter(uri), "%{:02X}", c);
        }
    }
    return uri;
}

OpenExternalRecorder::OpenExternalRecorder() {
    auto& r = recording();
    std::lock_guard lock(r.mutex);
    r.active = true;
    r.targets.clear();
}

OpenExternalRecorder::~OpenExternalRecorder() {
    auto& r = recording();
    std::lock_guard lock(r.mutex);
    r.active = false;
    r.targets.clear();
}

std::vector<std::string> OpenExternalRecorder::targets() const {
    auto& r = recording();
    std::lock_guard lock(r.mutex);
    // The copy is made while the lock is held, so later recordings do not change it.
    return r.targets;
}

void open_external(std::string_view target) noexcept {
    try {
        std::string text(target);
        {
            auto& r = recording();
            std::lock_guard lock(r.mutex);
            if (r.active) {
                r.targets.push_back(std::move(text));
                return;
            }
        }
        // Reached only after the lock is released, so starting the handler does not hold up other
        // threads.
        detail::launch_default_handler(text);
    } catch (...) {
        // Opening something is best effort.
    }
}

}  // namespace tralvo::platform
