/*
 * Fixes the text that domain errors carry and checks that callers can handle them through their
 * common base, AppError, without a sibling type's handler taking them.
 */
#include "tralvo/domain/exceptions.hpp"

#include <string>

#include <gtest/gtest.h>

namespace tralvo::domain {
namespace {

TEST(Exceptions, ValidationErrorTextIsFieldColonBlankMessage) {
    const ValidationError e("rating", "tidak boleh negatif");
    EXPECT_STREQ(e.what(), "rating: tidak boleh negatif");
    EXPECT_EQ(e.field(), "rating");
    EXPECT_EQ(e.message(), "tidak boleh negatif");
    // An empty field name still leaves the colon and blank in place.
    EXPECT_STREQ(ValidationError("", "wajib diisi").what(), ": wajib diisi");
}

TEST(Exceptions, FamilyIsCaughtThroughAppError) {
    // Takes the error by value with its own type, so the throw raises that type and not the base.
    // Catching by reference then avoids slicing it.
    const auto caught_as_app_error = [](auto error) {
        try {
            throw error;
        } catch (const AppError& e) {
            return std::string(e.what());
        }
    };
    EXPECT_EQ(caught_as_app_error(NotFoundError("Faktor 'x' tidak ditemukan")),
              "Faktor 'x' tidak ditemukan");
    EXPECT_EQ(caught_as_app_error(ValidationError("name", "wajib diisi")), "name: wajib diisi");
    EXPECT_EQ(caught_as_app_error(AppError("Belum ada proyek aktif.")), "Belum ada proyek aktif.");

    // Set only in the outer handler, which proves that the error passed the inner one.
    bool reached_outer = false;
    try {
        try {
            throw NotFoundError("x");
        } catch (const ValidationError&) {
            FAIL() << "a NotFoundError is no ValidationError";
        }
    } catch (const AppError&) {
        reached_outer = true;
    }
    EXPECT_TRUE(reached_outer);
}

}  // namespace
}  // namespace tralvo::domain
