/*
 * Hands the open handle from one NewFile to another and leaves kClosed behind, so that exactly one
 * object closes it.
 */
#include "tralvo/platform/new_file.hpp"

namespace tralvo::platform {

NewFile::NewFile(NewFile&& other) noexcept
    : handle_(std::exchange(other.handle_, kClosed)), path_(std::move(other.path_)) {}

NewFile& NewFile::operator=(NewFile&& other) noexcept {
    if (this != &other) {
        // The file held so far is closed first, because its handle is overwritten next.
        close();
        handle_ = std::exchange(other.handle_, kClosed);
        path_ = std::move(other.path_);
    }
    return *this;
}

NewFile::~NewFile() {
    close();
}

}  // namespace tralvo::platform
