/*
 * Runs the CSV reader over in-memory text and compares whole record lists, so that splitting,
 * quoting and line ends are checked together. The tests share read_all, which pulls records until
 * next returns false and then checks how the buffer was left.
 */
#include "tralvo/infrastructure/importers/csv_record_reader.hpp"

#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace tralvo::infrastructure::importers {
namespace {

// Every record, read into one record buffer that each read reuses.
std::vector<CsvFields> read_all(std::string_view text, char delimiter = ',') {
    CsvRecordReader reader(text, delimiter);
    std::vector<CsvFields> records;
    CsvRecord record;
    while (reader.next(record))
        records.push_back(record.fields());
    // The call of next that reports the end must also clear the buffer, or a caller could take the
    // last record for a new one.
    EXPECT_TRUE(record.empty());
    return records;
}

TEST(CsvRecordReader, ReadsRecordsAsTheCommonDialectDoes) {
    // text is a string_view so that a row can hold a NUL byte. That row gives its length of 5,
    // because a plain literal would end at the NUL.
    const struct {
        std::string_view text;
        std::vector<CsvFields> records;
    } cases[] = {
        {"", {}},
        {"a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
        {"a,b\nc,d", {{"a", "b"}, {"c", "d"}}},  // no final line end
        {"a,", {{"a", ""}}},
        {",\n", {{"", ""}}},
        {"\n\na\n", {{}, {}, {"a"}}},   // empty lines are records without fields
        {" a , b ", {{" a ", " b "}}},  // nothing trimmed
        {"\"a,b\",\"x\"\"y\"", {{"a,b", "x\"y"}}},
        {"\"two\nlines\",z\n", {{"two\nlines", "z"}}},
        {"\"\",\"\"", {{"", ""}}},
        {"\"ab\"cd,e", {{"abcd", "e"}}},      // text after the closing quote
        {"ab\"cd\",e", {{"ab\"cd\"", "e"}}},  // quote inside an unquoted field
        {"\"open,end", {{"open,end"}}},       // quoted field open at the end
        {"a,\"open\n", {{"a", "open\n"}}},
        {"\"q\"", {{"q"}}},
        {"x\"", {{"x\""}}},
        {std::string_view("a\0b,c", 5), {{std::string("a\0b", 3), "c"}}},
        {"Faktor;Bobot\n\"a;b\";\"0,5\"", {{"Faktor;Bobot"}, {"a;b;\"0", "5\""}}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(read_all(c.text), c.records) << c.text;
    }
}

TEST(CsvRecordReader, UsesTheGivenDelimiterOnly) {
    // With the comma, the same quotes stood inside an unquoted field and were kept as text. Here
    // they open a field, so a;b stays whole and 0,5 keeps its comma.
    EXPECT_EQ(read_all("Faktor;Bobot\n\"a;b\";\"0,5\"\n", ';'),
              (std::vector<CsvFields>{{"Faktor", "Bobot"}, {"a;b", "0,5"}}));
    EXPECT_EQ(read_all("a\tb,c\t\n", '\t'), (std::vector<CsvFields>{{"a", "b,c", ""}}));
    EXPECT_EQ(read_all("a|b|\"c|d\"", '|'), (std::vector<CsvFields>{{"a", "b", "c|d"}}));
}

TEST(CsvRecordReader, KeepsMultiByteTextIntact) {
    // In UTF-8 each byte of a multi-byte character is 0x80 or above, so none can be mistaken for a
    // comma, a quote or a line end.
    EXPECT_EQ(read_all("\xCE\xA3S,\"\xE2\x80\x94\"\n"),
              (std::vector<CsvFields>{{"\xCE\xA3S", "\xE2\x80\x94"}}));
}

}  // namespace
}  // namespace tralvo::infrastructure::importers
