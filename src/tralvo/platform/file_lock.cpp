/*
 * Passes a lock from one FileLock to another; the source is left with kClosed, so its destructor
 * has nothing to release.
 */
#include "tralvo/platform/file_lock.hpp"

#include <utility>

namespace tralvo::platform {

FileLock::FileLock(FileLock&& other) noexcept : handle_(std::exchange(other.handle_, kClosed)) {}

FileLock& FileLock::operator=(FileLock&& other) noexcept {
    if (this != &other) {
        // The lock held so far must go first, or its handle would be lost when overwritten.
        release();
        handle_ = std::exchange(other.handle_, kClosed);
    }
    return *this;
}

FileLock::~FileLock() {
    release();
}

}  // namespace tralvo::platform
