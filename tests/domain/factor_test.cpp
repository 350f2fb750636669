/*
 * Checks that a factor trims its texts, resolves its category from a code or a member, and draws
 * an identity that its scope does not refuse.
 */
#include "tralvo/domain/factor.hpp"

#include <set>
#include <string>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"

#include "domain_test_helpers.hpp"
#include "support/identity_source.hpp"

namespace tralvo::domain {
namespace {

using testing_helpers::error_text;
using testing_helpers::is_identity;

TEST(Factor, CleansItsFieldsAndKeepsTheIdentityAsGiven) {
    // The identity keeps its outer blanks, while the texts lose theirs. Blanks inside the name
    // stay, and the no-break space U+00A0 is trimmed like an ordinary one.
    const Factor f(" f1 ", "W", "  Kapasitas  terbatas\n", "\u00A0catatan ", "\ttambah alat", 3);
    EXPECT_EQ(f.id, " f1 ");
    EXPECT_EQ(f.category, FactorCategory::WEAKNESS);
    EXPECT_EQ(f.name, "Kapasitas  terbatas");
    EXPECT_EQ(f.description, "catatan");
    EXPECT_EQ(f.action, "tambah alat");
    EXPECT_EQ(f.order, 3);

    const Factor by_member("f2", FactorCategory::WEAKNESS, "Nama");
    EXPECT_EQ(by_member.category, FactorCategory::WEAKNESS);
    EXPECT_EQ(by_member.description, "");
    EXPECT_EQ(by_member.action, "");
    EXPECT_EQ(by_member.order, 0);
}

TEST(Factor, ChecksTheCategoryBeforeTheName) {
    EXPECT_EQ(error_text<ValidationError>([] { Factor("f", "S", " \t "); }), "name: wajib diisi");
    // The name is blank too, so getting the lookup error instead of the name error proves that the
    // category is resolved first.
    EXPECT_THROW(Factor("f", "w", "  "), EnumLookupError);
    EXPECT_THROW(Factor("f", "Kekuatan", "Nama"), EnumLookupError);
}

TEST(Factor, CreateDrawsAnIdentityOutsideItsScope) {
    std::set<std::string> refused;
    const Factor f = Factor::create(
        [&](std::string_view id) {
            // Reports an identity as taken until three different ones have been recorded, then
            // accepts the next, so create has to draw again after each refusal.
            if (refused.size() == 3) return false;
            refused.insert(std::string(id));
            return true;
        },
        test_support::identity_source(), "O", " Pasar digital ", "", "", 2);
    EXPECT_TRUE(is_identity(f.id)) << f.id;
    EXPECT_EQ(refused.size(), 3u);
    // The identity kept must be one that the scope let through, not one refused earlier.
    EXPECT_FALSE(refused.contains(f.id));
    EXPECT_EQ(f.category, FactorCategory::OPPORTUNITY);
    EXPECT_EQ(f.name, "Pasar digital");
    EXPECT_EQ(f.order, 2);
}

}  // namespace
}  // namespace tralvo::domain
