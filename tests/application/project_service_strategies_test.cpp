/*
 * Exercises the strategy texts a project keeps per cell, where a cell is named by a code such as
 * "SO". The tests change cells through the service, read them back through the two helpers of the
 * fixture class, and compare the number of saves before and after. An accepted change costs one
 * save, a refused one costs none.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/domain.hpp"

#include "service_fixture.hpp"

namespace tralvo::application {
namespace {

using Texts = std::vector<std::string>;

class ProjectServiceStrategiesTest : public ServiceTest {
  protected:
    // The map is held in a local because find() returns a pointer into it; the texts are copied
    // out before it goes. A missing cell and an empty one both come back empty, so use cells() to
    // tell them apart.
    Texts cell(const char* code) {
        const domain::StrategyMap all = service().strategies();
        const Texts* texts = all.find(code);
        return texts ? *texts : Texts{};
    }
    // Keeps the map's own iteration order, which the tests compare as well.
    std::vector<std::string> cells() {
        std::vector<std::string> codes;
        for (const auto& [code, texts] : service().strategies())
            codes.push_back(code);
        return codes;
    }
};

TEST_F(ProjectServiceStrategiesTest, AddingTrimsAndAppends) {
    ProjectService& s = start_with_project();
    EXPECT_EQ(cells(), (std::vector<std::string>{"SO", "WO", "ST", "WT"}));
    const std::size_t before = saves();
    s.add_strategy("SO", "  Pertama \n");
    s.add_strategy("SO", "Kedua");
    s.add_strategy("SO", "Kedua");
    // Surrounding blanks are trimmed, and a repeated text is kept as a second entry with its own
    // save.
    EXPECT_EQ(cell("SO"), (Texts{"Pertama", "Kedua", "Kedua"}));
    EXPECT_TRUE(cell("WO").empty());
    EXPECT_EQ(saves(), before + 3);
    EXPECT_EQ(*store->stored(active().id)->strategies.find("SO"), cell("SO"));
}

TEST_F(ProjectServiceStrategiesTest, ABlankTextIsRefused) {
    ProjectService& s = start_with_project();
    const std::size_t before = saves();
    // Blank covers more than ASCII: the last case is a line separator followed by a no-break
    // space.
    for (const char* blank : {"", "   ", "\t\n\r", "\u2028\u00a0"}) {
        EXPECT_ERROR(s.add_strategy("ST", blank), domain::AppError, "Teks strategi belum diisi");
    }
    EXPECT_TRUE(cell("ST").empty());
    EXPECT_EQ(saves(), before);
}

TEST_F(ProjectServiceStrategiesTest, AnUnknownCellIsKeptAfterTheFour) {
    ProjectService& s = start_with_project();
    s.add_strategy("XX", "Lain");
    EXPECT_EQ(cells(), (std::vector<std::string>{"SO", "WO", "ST", "WT", "XX"}));
    EXPECT_EQ(cell("XX"), (Texts{"Lain"}));
}

TEST_F(ProjectServiceStrategiesTest, RemovingTakesOnePositionOut) {
    ProjectService& s = start_with_project();
    s.add_strategy("WO", "A");
    s.add_strategy("WO", "B");
    const std::size_t before = saves();
    // Positions count from zero, so with two texts in WO index 2 is the first one past the end.
    // The message repeats the index as given, hence the double minus for -1. Codes are
    // case-sensitive: "wo" is not "WO". The smallest int64 has no positive counterpart, so neither
    // the range check nor the message may negate it.
    const struct {
        const char* cell;
        std::int64_t index;
        const char* text;
    } refused[] = {
        {"WO", 2, "Strategi ke-2 tidak ditemukan pada sel WO"},
        {"WO", -1, "Strategi ke--1 tidak ditemukan pada sel WO"},
        {"SO", 0, "Strategi ke-0 tidak ditemukan pada sel SO"},
        {"wo", 0, "Strategi ke-0 tidak ditemukan pada sel wo"},
        {"WO", std::numeric_limits<std::int64_t>::min(),
         "Strategi ke--9223372036854775808 tidak ditemukan pada sel WO"},
    };
    for (const auto& row : refused) {
        EXPECT_ERROR(s.remove_strategy(row.cell, row.index), domain::NotFoundError, row.text);
    }
    EXPECT_EQ(saves(), before);
    EXPECT_EQ(cells().size(), 4u);  // the unknown cell was not inserted

    // Later texts move up: B now stands at position 0.
    s.remove_strategy("WO", 0);
    EXPECT_EQ(cell("WO"), (Texts{"B"}));
    EXPECT_EQ(saves(), before + 1);
}

TEST_F(ProjectServiceStrategiesTest, TheCopyHandedOutIsTheCallersOwn) {
    ProjectService& s = start_with_project();
    s.add_strategy("WT", "Tetap");
    domain::StrategyMap copy = s.strategies();
    // Changes one filled and one empty cell of the copy; neither may show up in the service.
    copy["WT"].clear();
    copy["SO"].push_back("Asing");
    EXPECT_EQ(cell("WT"), (Texts{"Tetap"}));
    EXPECT_TRUE(cell("SO").empty());
}

}  // namespace
}  // namespace tralvo::application
