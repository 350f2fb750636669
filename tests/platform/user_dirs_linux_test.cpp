// The XDG user-dirs.dirs file names POSIX paths: Linux only.

#include <optional>
#include <string>

#include <gtest/gtest.h>

#include "tralvo/platform/user_dirs.hpp"

namespace tralvo::platform {
namespace {

TEST(ParseUserDirs, FindsTheDocumentsEntry) {
    const std::filesystem::path home = "/home/ani";
    struct Case {
        std::string text;
        std::optional<std::string> documents;
    };
    // Spaces around the name, the equals sign and the value are allowed, and the last good entry
    // wins. A backslash is dropped before a quote, a dollar sign or another backslash, but "\n"
    // keeps both characters. A value must be quoted and either absolute or start with $HOME as a
    // whole name: $HOMEDIR does not count, and an escaped \$HOME is plain text and so a relative
    // path.
    const Case cases[] = {
        {"XDG_DOCUMENTS_DIR=\"$HOME/Dokumen\"\n", "/home/ani/Dokumen"},
        {"# comment\n\nXDG_DESKTOP_DIR=\"$HOME/Desktop\"\nXDG_DOCUMENTS_DIR=\"/data/docs\"\n",
         "/data/docs"},
        {"  XDG_DOCUMENTS_DIR = \"$HOME\"  ", "/home/ani"},
        {"XDG_DOCUMENTS_DIR=\"$HOME/My \\\"Docs\\\" \\$x \\\\ \\n\"\r\n",
         "/home/ani/My \"Docs\" $x \\ \\n"},
        {"XDG_DOCUMENTS_DIR=\"/first\"\nXDG_DOCUMENTS_DIR=\"/second\"\n", "/second"},
        // A later malformed line does not undo an earlier good one.
        {"XDG_DOCUMENTS_DIR=\"/first\"\nXDG_DOCUMENTS_DIR=\"/unclosed\n", "/first"},
        {"XDG_DOCUMENTS_DIR=\"Dokumen\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"$HOMEDIR/x\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=\"\\$HOME/x\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIR=$HOME/Dokumen\n", std::nullopt},
        {"#XDG_DOCUMENTS_DIR=\"/commented\"\n", std::nullopt},
        {"XDG_DOCUMENTS_DIRX=\"/other\"\n", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& c : cases) {
        const auto found = parse_user_dirs(c.text, home);
        if (c.documents) {
            // ASSERT leaves the test here, so the next line does not dereference an empty
            // optional.
            ASSERT_TRUE(found.has_value()) << c.text;
            EXPECT_EQ(found->string(), *c.documents) << c.text;
        } else {
            // The streamed text is evaluated only when the check fails, and then found holds a
            // value.
            EXPECT_FALSE(found.has_value()) << c.text << " -> " << found->string();
        }
    }
}

}  // namespace
}  // namespace tralvo::platform
