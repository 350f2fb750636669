/*
 * Checks how a JSON record becomes a project and how a project is written as a record. Small
 * builders wrap the member under test in an otherwise valid record, and a probe turns one part of
 * the project read into text, so each reading rule is a row of a table with its input and its
 * answer or error. The table runs twice, on the two parsed forms a record can come in, and both
 * must give the same results. The later tests fix the written bytes, the defaults and the round
 * trip.
 */
#include "tralvo/infrastructure/mappers.hpp"

#include <string>
#include <string_view>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/domain/exceptions.hpp"
#include "tralvo/domain/project.hpp"
#include "tralvo/text/number_format.hpp"
#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure {
namespace {

using domain::Project;
using Json = nlohmann::ordered_json;

// --- Records to read ------------------------------------------------------------

std::string object_of(std::string_view members) {
    return "{" + std::string(members) + "}";
}

// Adds the comma only when something follows, as JSON allows none at the end: project() gives
// {"name": "P"}, and project with "id": 5 gives {"name": "P", "id": 5}.
std::string with(std::string_view first, std::string_view more) {
    return more.empty() ? std::string(first) : std::string(first) + ", " + std::string(more);
}

// A project record with a valid name and the given further members.
std::string project(std::string_view members = {}) {
    return object_of(with(R"("name": "P")", members));
}
// A project holding one factor record made of exactly `members`.
std::string factor_raw(std::string_view members) {
    // No name is supplied here, so a case can leave it out, blank it or put a fault in front of
    // it; factor() below adds a valid one.
    return project(R"("factors": [)" + object_of(members) + "]");
}
std::string factor(std::string_view members = {}) {
    return factor_raw(with(R"("name": "F")", members));
}
std::string expert_raw(std::string_view members) {
    return project(R"("experts": [)" + object_of(members) + "]");
}
std::string expert(std::string_view members = {}) {
    return expert_raw(with(R"("name": "E")", members));
}
// An expert whose "assessments" object holds `entry` under "f1".
std::string assessment(std::string_view entry) {
    // The entry is pasted in as it stands, so a caller can close it and go on with more keys:
    // {"rating": 2}, "f1": 5 becomes an object that holds "f1" twice.
    return expert(R"("assessments": {"f1": )" + std::string(entry) + "}");
}

// --- What to look at in the project read -----------------------------------------

using Probe = std::string (*)(const Project&);

// The id is kept untrimmed, and values that are not text are spelled in Python's manner: null
// gives "None", true gives "True" and 3.0 stays "3.0". An absent id gives the empty text.
std::string id_of(const Project& p) {
    return p.id;
}
// Unlike the id, the name is trimmed, and it must not be empty afterwards. A null name passes that
// check, because it has become the text "None" by then.
std::string name_of(const Project& p) {
    return p.name;
}
std::string description_of(const Project& p) {
    return p.description;
}
// A scale counts when it matches a code exactly. The label, a trailing blank, an en dash for the
// hyphen or a value that is no text each give the default "1-4" without an error.
std::string scale_of(const Project& p) {
    return std::string(domain::code(p.rating_scale));
}
// Case matters as well: "TERBOBOT" is not the code of a method, so the default "aritmatik" is
// read.
std::string method_of(const Project& p) {
    return std::string(domain::code(p.aggregation_method));
}
std::string mode_of(const Project& p) {
    return std::string(domain::code(p.weight_input_mode));
}
// at() throws when no factor was read, so a record whose factor got lost fails the case instead of
// reading past the end.
std::string category_of(const Project& p) {
    return std::string(domain::code(p.factors.at(0).category));
}
std::string factor_name_of(const Project& p) {
    return p.factors.at(0).name;
}
// Absent and empty values such as null, false, "" and [] read as 0. Fractions are cut toward zero,
// so 2.9 gives 2 and -2.9 gives -2. Text must be a whole number, with blanks or a sign allowed: "
// 3 " gives 3, while "2.5" is an error, as is a number beyond 64 bits.
std::string order_of(const Project& p) {
    return std::to_string(p.factors.at(0).order);
}
// An optional text treats null, false, 0, 0.0, [] and {} as empty, where the id would spell them
// out. The text "0" is not empty and stays "0".
std::string phone_of(const Project& p) {
    return p.experts.at(0).phone;
}
// Absent and empty differ here: without the member the weight is 1.0, but null, "", false or {}
// give 0.0. The text "inf" or "NaN" does convert to a number and is turned down only by the
// entity's own check, hence a validation error and not a conversion error.
std::string expert_weight_of(const Project& p) {
    return text::py_repr(p.experts.at(0).weight);
}
// The brackets mark where each name begins and ends, so no factors gives the empty text and two
// give "<A><B>". Items that are not objects are skipped, and a value that is no array counts as an
// empty one.
std::string factor_names(const Project& p) {
    std::string out;
    for (const auto& f : p.factors)
        out += "<" + f.name + ">";
    return out;
}
std::string expert_count(const Project& p) {
    return std::to_string(p.experts.size());
}
std::string assessments_of(const Project& p) {
    std::string out;
    // Walks the entries in the order the expert holds them, so the text shows the order as well as
    // the values: "b" before "a" in the document gives "b=0.0/0.0;a=0.0/0.0;".
    for (const auto& [factor_id, a] : p.experts.at(0).assessments) {
        out += factor_id + "=" + text::py_repr(a.weight()) + "/" + text::py_repr(a.rating()) + ";";
    }
    return out;
}
std::string strategies_of(const Project& p) {
    std::string out;
    // Tells an empty cell, "SO=;", from a cell with one empty text, "SO=<>;". Cells come out in
    // the project's own order, not the document's: WT written first is still shown last.
    for (const auto& [cell, texts] : p.strategies) {
        out += cell + "=";
        for (const auto& t : texts)
            out += "<" + t + ">";
        out += ";";
    }
    return out;
}

// A validation error comes from a check on a value, a conversion error from a value that cannot
// become a number at all. The two have separate types, so each row names the one it expects.
enum class Outcome { value, validation, conversion };

struct ReadingCase {
    std::string rule;
    std::string record;
    Probe probe;           // nullptr for a failing read
    std::string expected;  // the probe's answer, or the error's text
    // The default lets the rows that read successfully leave this out; the two helpers below set
    // it for the rows that fail.
    Outcome outcome = Outcome::value;
};

// The probe is null, which is fine as expect_reading calls it just for rows that expect a value.
ReadingCase fails(std::string rule, std::string record, std::string text) {
    return {std::move(rule), std::move(record), nullptr, std::move(text), Outcome::validation};
}
ReadingCase cannot_convert(std::string rule, std::string record, std::string text) {
    return {std::move(rule), std::move(record), nullptr, std::move(text), Outcome::conversion};
}

// Every reading rule, a case each.
std::vector<ReadingCase> reading_cases() {
    // What a project shows when its record has no usable strategies: the four cells are there,
    // each without a text. A key outside the four is dropped, and a cell that holds something
    // other than an array stays empty.
    const std::string empty_cells = "SO=;WO=;ST=;WT=;";
    // The rows at the end fix which of two faults is reported. Factors are read before experts and
    // both before the project's name is checked. Within an expert come first the assessments, then
    // the conversion of the weight, then the name, and last the check of the weight: a blank name
    // with weight "abc" reports the weight, but with weight -1 it reports the name.
    return {
        // Text reading.
        {"text: absent", project(), id_of, ""},
        {"text: kept untrimmed", project(R"("id": " a b ")"), id_of, " a b "},
        {"text: null", project(R"("id": null)"), id_of, "None"},
        {"text: true", project(R"("id": true)"), id_of, "True"},
        {"text: false", project(R"("id": false)"), id_of, "False"},
        {"text: negative integer", project(R"("id": -12)"), id_of, "-12"},
        {"text: float", project(R"("id": 2.5)"), id_of, "2.5"},
        {"text: whole float", project(R"("id": 3.0)"), id_of, "3.0"},
        {"text: large float", project(R"("id": 1e16)"), id_of, "1e+16"},
        {"text: array", project(R"("id": [1, "é"])"), id_of, R"([1, "é"])"},
        {"text: name null", object_of(R"("name": null)"), name_of, "None"},
        {"text: name trimmed", object_of(R"("name": "  Nama  ")"), name_of, "Nama"},
        {"text: description trimmed", project(R"("description": " d ")"), description_of, "d"},
        {"text: factor name trimmed", factor_raw(R"("name": "\tF\n")"), factor_name_of, "F"},
        // Optional-text reading.
        {"optional: absent", expert(), phone_of, ""},
        {"optional: null", expert(R"("phone": null)"), phone_of, ""},
        {"optional: false", expert(R"("phone": false)"), phone_of, ""},
        {"optional: zero", expert(R"("phone": 0)"), phone_of, ""},
        {"optional: zero float", expert(R"("phone": 0.0)"), phone_of, ""},
        {"optional: empty array", expert(R"("phone": [])"), phone_of, ""},
        {"optional: empty object", expert(R"("phone": {})"), phone_of, ""},
        {"optional: text zero", expert(R"("phone": "0")"), phone_of, "0"},
        {"optional: trimmed", expert(R"("phone": " 0812 ")"), phone_of, "0812"},
        {"optional: number", expert(R"("phone": 5)"), phone_of, "5"},
        {"optional: true", expert(R"("phone": true)"), phone_of, "True"},
        // Code reading.
        {"code: scale absent", project(), scale_of, "1-4"},
        {"code: scale 1-5", project(R"("rating_scale": "1-5")"), scale_of, "1-5"},
        {"code: scale 1-10", project(R"("rating_scale": "1-10")"), scale_of, "1-10"},
        {"code: scale en dash", project(R"("rating_scale": "1–5")"), scale_of, "1-4"},
        {"code: scale label", project(R"j("rating_scale": "1–5 (Likert)")j"), scale_of, "1-4"},
        {"code: scale blank", project(R"("rating_scale": "1-5 ")"), scale_of, "1-4"},
        {"code: scale number", project(R"("rating_scale": 5)"), scale_of, "1-4"},
        {"code: scale null", project(R"("rating_scale": null)"), scale_of, "1-4"},
        {"code: scale array", project(R"("rating_scale": ["1-5"])"), scale_of, "1-4"},
        {"code: method", project(R"("aggregation_method": "geometris")"), method_of, "geometris"},
        {"code: method case", project(R"("aggregation_method": "TERBOBOT")"), method_of,
         "aritmatik"},
        {"code: mode", project(R"("weight_input_mode": "manual")"), mode_of, "manual"},
        {"code: mode true", project(R"("weight_input_mode": true)"), mode_of, "relatif"},
        {"code: category absent", factor(), category_of, "S"},
        {"code: category W", factor(R"("category": "W")"), category_of, "W"},
        {"code: category T", factor(R"("category": "T")"), category_of, "T"},
        {"code: category w", factor(R"("category": "w")"), category_of, "S"},
        {"code: category label", factor(R"("category": "Peluang")"), category_of, "S"},
        {"code: category object", factor(R"("category": {"O": 1})"), category_of, "S"},
        // Whole-number reading.
        {"whole: absent", factor(), order_of, "0"},
        {"whole: null", factor(R"("order": null)"), order_of, "0"},
        {"whole: false", factor(R"("order": false)"), order_of, "0"},
        {"whole: empty text", factor(R"("order": "")"), order_of, "0"},
        {"whole: empty array", factor(R"("order": [])"), order_of, "0"},
        {"whole: zero float", factor(R"("order": -0.0)"), order_of, "0"},
        {"whole: true", factor(R"("order": true)"), order_of, "1"},
        {"whole: integer", factor(R"("order": 7)"), order_of, "7"},
        {"whole: negative", factor(R"("order": -4)"), order_of, "-4"},
        {"whole: float", factor(R"("order": 2.9)"), order_of, "2"},
        {"whole: negative float", factor(R"("order": -2.9)"), order_of, "-2"},
        {"whole: text with blanks", factor(R"("order": " 3 ")"), order_of, "3"},
        {"whole: signed text", factor(R"("order": "+0003")"), order_of, "3"},
        {"whole: largest", factor(R"("order": 9223372036854775807)"), order_of,
         "9223372036854775807"},
        cannot_convert("whole: decimal text", factor(R"("order": "2.5")"),
                       "invalid literal for int() with base 10: '2.5'"),
        cannot_convert("whole: word", factor(R"("order": "tiga")"),
                       "invalid literal for int() with base 10: 'tiga'"),
        cannot_convert("whole: blank text", factor(R"("order": " ")"),
                       "invalid literal for int() with base 10: ' '"),
        cannot_convert("whole: array", factor(R"("order": [1])"),
                       "int() argument must be a string, a bytes-like object or a real number, "
                       "not 'list'"),
        cannot_convert("whole: object", factor(R"("order": {"a": 1})"),
                       "int() argument must be a string, a bytes-like object or a real number, "
                       "not 'dict'"),
        cannot_convert("whole: beyond 64 bits", factor(R"("order": 9223372036854775808)"),
                       "int too large to convert: 9223372036854775808"),
        cannot_convert("whole: huge float", factor(R"("order": 1e300)"),
                       "int too large to convert: 1e+300"),
        // Expertise-weight reading, then the entity's check.
        {"weight: absent", expert(), expert_weight_of, "1.0"},
        {"weight: zero", expert(R"("weight": 0)"), expert_weight_of, "0.0"},
        {"weight: negative zero", expert(R"("weight": -0.0)"), expert_weight_of, "0.0"},
        {"weight: null", expert(R"("weight": null)"), expert_weight_of, "0.0"},
        {"weight: empty text", expert(R"("weight": "")"), expert_weight_of, "0.0"},
        {"weight: false", expert(R"("weight": false)"), expert_weight_of, "0.0"},
        {"weight: empty object", expert(R"("weight": {})"), expert_weight_of, "0.0"},
        {"weight: true", expert(R"("weight": true)"), expert_weight_of, "1.0"},
        {"weight: integer", expert(R"("weight": 2)"), expert_weight_of, "2.0"},
        {"weight: float", expert(R"("weight": 2.5)"), expert_weight_of, "2.5"},
        {"weight: text", expert(R"("weight": "2")"), expert_weight_of, "2.0"},
        {"weight: text with blanks", expert(R"("weight": " 2.5 ")"), expert_weight_of, "2.5"},
        {"weight: exponent text", expert(R"("weight": "1e1")"), expert_weight_of, "10.0"},
        cannot_convert("weight: word", expert(R"("weight": "abc")"),
                       "could not convert string to float: 'abc'"),
        cannot_convert("weight: blank text", expert(R"("weight": " ")"),
                       "could not convert string to float: ' '"),
        cannot_convert("weight: array", expert(R"("weight": [1])"),
                       "float() argument must be a string or a real number, not 'list'"),
        fails("weight: negative", expert(R"("weight": -1)"), "weight: tidak boleh negatif"),
        fails("weight: negative text", expert(R"("weight": "-1")"), "weight: tidak boleh negatif"),
        fails("weight: inf text", expert(R"("weight": "inf")"),
              "weight: harus berupa bilangan berhingga"),
        fails("weight: -Infinity text", expert(R"("weight": "-Infinity")"),
              "weight: harus berupa bilangan berhingga"),
        fails("weight: NaN text", expert(R"("weight": "NaN")"),
              "weight: harus berupa bilangan berhingga"),
        // Raw numbers of an assessment entry.
        {"raw: empty entry", assessment("{}"), assessments_of, "f1=0.0/0.0;"},
        {"raw: numbers", assessment(R"({"weight": 0.25, "rating": 3})"), assessments_of,
         "f1=0.25/3.0;"},
        fails("raw: text rating", assessment(R"({"rating": "3"})"),
              "rating: harus berupa bilangan"),
        fails("raw: true weight", assessment(R"({"weight": true})"),
              "weight: harus berupa bilangan"),
        fails("raw: null weight", assessment(R"({"weight": null})"),
              "weight: harus berupa bilangan"),
        fails("raw: array weight", assessment(R"({"weight": [1]})"),
              "weight: harus berupa bilangan"),
        fails("raw: negative rating", assessment(R"({"rating": -2})"),
              "rating: tidak boleh negatif"),
        fails("raw: weight before rating", assessment(R"({"weight": -0.5, "rating": "x"})"),
              "weight: tidak boleh negatif"),
        // Object reading of the assessments.
        {"object: array", expert(R"("assessments": [1])"), assessments_of, ""},
        {"object: text", expert(R"("assessments": "x")"), assessments_of, ""},
        {"object: non-objects skipped",
         expert(R"("assessments": {"f1": 5, "f2": {"weight": 1, "rating": 2}, "f3": null})"),
         assessments_of, "f2=1.0/2.0;"},
        {"object: document order", expert(R"("assessments": {"b": {}, "a": {}})"), assessments_of,
         "b=0.0/0.0;a=0.0/0.0;"},
        {"object: later key wins",
         expert(R"("assessments": {"f1": {"rating": 1}, "f1": {"rating": 2}})"), assessments_of,
         "f1=0.0/2.0;"},
        // Array-of-objects reading.
        {"objects: factors object", project(R"("factors": {"name": "F"})"), factor_names, ""},
        {"objects: factors text", project(R"("factors": "F")"), factor_names, ""},
        {"objects: others skipped",
         project(R"("factors": [1, {"name": "A"}, null, "s", [], {"name": "B"}])"), factor_names,
         "<A><B>"},
        {"objects: experts", project(R"("experts": [true, {"name": "E"}])"), expert_count, "1"},
        // Strategy cells.
        {"cells: absent", project(), strategies_of, empty_cells},
        {"cells: null", project(R"("strategies": null)"), strategies_of, empty_cells},
        {"cells: array", project(R"("strategies": [["a"]])"), strategies_of, empty_cells},
        {"cells: text", project(R"("strategies": "SO")"), strategies_of, empty_cells},
        {"cells: items as text",
         project(R"("strategies": {"WT": [" t ", ""], "XX": ["b"], "WO": "t",)"
                 R"( "SO": ["a", 7, null, 2.5]})"),
         strategies_of, "SO=<a><7><None><2.5>;WO=;ST=;WT=< t ><>;"},
        // The entities' own checks.
        fails("name: blank", object_of(R"("name": "   ")"), "name: wajib diisi"),
        fails("name: absent", object_of(""), "name: wajib diisi"),
        fails("name: empty factor record", factor_raw(""), "name: wajib diisi"),
        fails("name: expert", expert_raw(R"("name": "")"), "name: wajib diisi"),
        // The order in which faults are met.
        cannot_convert("order: factor before project name",
                       object_of(R"("name": "", "factors": [{"name": "F", "order": "x"}])"),
                       "invalid literal for int() with base 10: 'x'"),
        cannot_convert("order: factor order before factor name", factor_raw(R"("order": "x")"),
                       "invalid literal for int() with base 10: 'x'"),
        cannot_convert("order: factors before experts",
                       project(R"("experts": [{"name": "E", "weight": "y"}],)"
                               R"( "factors": [{"name": "F", "order": "x"}])"),
                       "invalid literal for int() with base 10: 'x'"),
        fails("order: assessments before weight conversion",
              expert(R"("weight": "abc", "assessments": {"f1": {"rating": "3"}})"),
              "rating: harus berupa bilangan"),
        cannot_convert("order: weight conversion before name",
                       expert_raw(R"("name": " ", "weight": "abc")"),
                       "could not convert string to float: 'abc'"),
        fails("order: name before weight check", expert_raw(R"("name": " ", "weight": -1)"),
              "name: wajib diisi"),
    };
}

// Reads `data` as the case says it reads.
void expect_reading(const ReadingCase& c, const utils::JsonValue& data) {
    // An exception of another kind than the row expects is not caught here. It ends the test as a
    // failure, so a conversion error cannot pass for a validation error.
    switch (c.outcome) {
        case Outcome::value:
            EXPECT_EQ(c.probe(project_from_dict(data)), c.expected);
            break;
        case Outcome::validation:
            try {
                project_from_dict(data);
                ADD_FAILURE() << "read succeeded";
            } catch (const domain::ValidationError& e) {
                // One side is a std::string, so the characters are compared and not the pointers.
                // The text has to match in full, with the field name in front.
                EXPECT_EQ(e.what(), c.expected);
            }
            break;
        case Outcome::conversion:
            try {
                project_from_dict(data);
                ADD_FAILURE() << "read succeeded";
            } catch (const ConversionError& e) {
                EXPECT_EQ(e.what(), c.expected);
                // Outside the program's own error family.
                EXPECT_EQ(dynamic_cast<const domain::AppError*>(&e), nullptr);
            }
            break;
    }
}

TEST(ProjectFromDictTest, FollowsEveryReadingRule) {
    // The label and the record go into the trace, so a failure inside expect_reading says which
    // row it belongs to.
    for (const ReadingCase& c : reading_cases()) {
        SCOPED_TRACE(c.rule + ": " + c.record);
        const std::optional<Json> data = utils::strict_parse(c.record);
        // Without a value the next line would dereference an empty optional. ASSERT leaves the
        // whole test at this point, so the rows after a record that does not parse are not run.
        ASSERT_TRUE(data.has_value());
        expect_reading(c, *data);
    }
}

// The same rules, on a record as the reader of a file gives it.
TEST(ProjectFromDictTest, FollowsEveryReadingRuleOnAParsedRecord) {
    // Each round takes its own copy of the row. It is declared before the document made from its
    // text, so it outlives that document.
    for (ReadingCase c : reading_cases()) {
        SCOPED_TRACE(c.rule + ": " + c.record);
        const std::optional<utils::JsonDocument> document = utils::read_json(c.record);
        ASSERT_TRUE(document.has_value());
        expect_reading(c, document->root());
    }
}

// The later of two equal keys counts whatever it holds, and an entry it
// replaces cannot fail the read; on both kinds of record.
TEST(ProjectFromDictTest, TheLaterOfTwoEqualFactorKeysCountsWhateverItHolds) {
    // An entry cannot be judged when it is first met, because a later one under the same key may
    // replace it: a rating of -2 followed by a sound "f1" must read. A later value that is no
    // object removes the factor. The place in the order is still that of the key's first
    // appearance, even if its first value was the number 5.
    const ReadingCase cases[] = {
        {"a later entry replaces a faulty one",
         assessment(R"({"rating": -2}, "f1": {"weight": 1, "rating": 2})"), assessments_of,
         "f1=1.0/2.0;"},
        fails("a later faulty entry replaces a sound one",
              assessment(R"({"rating": 2}, "f1": {"rating": -2})"), "rating: tidak boleh negatif"),
        {"a later entry that is no object takes the factor away",
         assessment(R"({"rating": 2}, "f2": {}, "f1": 5)"), assessments_of, "f2=0.0/0.0;"},
        {"an entry keeps the place of its key's first member",
         expert(R"("assessments": {"f1": 5, "f2": {}, "f1": {}})"), assessments_of,
         "f1=0.0/0.0;f2=0.0/0.0;"},
        fails("a faulty entry alone fails the read",
              expert(R"("assessments": {"f2": {}, "f1": {"rating": -2}, "f3": {}})"),
              "rating: tidak boleh negatif"),
    };
    for (ReadingCase c : cases) {
        SCOPED_TRACE(c.rule + ": " + c.record);
        expect_reading(c, *utils::strict_parse(c.record));
        // The temporary document lives until the end of the whole expression, so its root can be
        // used throughout the call. The line above relies on the same rule.
        expect_reading(c, utils::read_json(c.record)->root());
    }
}

// The record of `project` as the store writes it, and that text read back.
std::string record_text(const Project& project) {
    // The writer appends to the text it is given, so it starts from an empty string to get the
    // record alone.
    std::string text;
    append_project_record(text, project);
    return text;
}
Json record_of(const Project& project) {
    // value() throws if the written text does not parse, so a malformed record fails every test
    // that goes through here.
    return utils::strict_parse(record_text(project)).value();
}

// The lines of a written document, joined with CR LF.
std::string crlf(std::initializer_list<std::string_view> lines) {
    std::string out;
    for (const std::string_view line : lines) {
        // The separator is put in once something has been written, so there is none at the end.
        // The first line must not be empty, or the break after it would be lost.
        if (!out.empty()) out += "\r\n";
        out += line;
    }
    return out;
}

TEST(ProjectRecordTest, WritesEveryMemberInOrderWithExactNumberForms) {
    // The texts hold what needs care in JSON: a quote, a backslash, a tab, a line break and a
    // control character, which are escaped, and an é, which is not. The blank after \x01 ends the
    // escape; without it the following letters "ba" would be read as more hex digits.
    domain::Factor factor("f1", domain::FactorCategory::OPPORTUNITY, "Pasar ékspor",
                          "kutip \" garis \\ tab\t ctl\x01 baris\nbaru", "Tindak", 3);
    domain::Expert first("e1", "Ahli", 1.0);
    // The numbers are picked for their written form: 1e-05 keeps its two-digit exponent, 2.5e16
    // gains a plus sign, and 1e15 further down is still written in full as 1000000000000000.0.
    first.set_assessment("f1", 1e-05, 2.5e16);
    // No factor of this project has the id "zz"; the assessment is written all the same.
    first.set_assessment("zz", 0.25, 3.5);
    domain::Expert second("e2", "Ahli Dua", 1e15, "0812", "a@b.id", "catatan");
    // WT is given before SO, and WO and ST are left out. The record must have SO, WO, ST and WT in
    // that order, with empty lists for the two not given.
    domain::StrategyMap strategies{{"WT", {"Bertahan"}}, {"SO", {"Tumbuh", ""}}};
    const Project project("p1", "Proyek", "Deskripsi", domain::RatingScale::SKALA_1_5,
                          domain::AggregationMethod::GEOMETRIS, domain::WeightInputMode::MANUAL,
                          {factor}, {first, second}, strategies);

    // Ties two writers together: the one for records must give the same bytes as the general
    // pretty form. If they drifted apart, a record would change its look depending on which of
    // them wrote it last.
    const std::string text = record_text(project);
    // Read back and written again, the record keeps its bytes.
    EXPECT_EQ(utils::write_json(record_of(project), utils::JsonStyle::pretty), text);
    EXPECT_EQ(text, crlf({
                        R"({)",
                        R"(  "id": "p1",)",
                        R"(  "name": "Proyek",)",
                        R"(  "description": "Deskripsi",)",
                        R"(  "rating_scale": "1-5",)",
                        R"(  "aggregation_method": "geometris",)",
                        R"(  "weight_input_mode": "manual",)",
                        R"(  "factors": [)",
                        R"(    {)",
                        R"(      "id": "f1",)",
                        R"(      "category": "O",)",
                        R"(      "name": "Pasar ékspor",)",
                        R"(      "description": "kutip \" garis \\ tab\t ctl\u0001 baris\nbaru",)",
                        R"(      "action": "Tindak",)",
                        R"(      "order": 3)",
                        R"(    })",
                        R"(  ],)",
                        R"(  "experts": [)",
                        R"(    {)",
                        R"(      "id": "e1",)",
                        R"(      "name": "Ahli",)",
                        R"(      "weight": 1.0,)",
                        R"(      "phone": "",)",
                        R"(      "email": "",)",
                        R"(      "notes": "",)",
                        R"(      "assessments": {)",
                        R"(        "f1": {)",
                        R"(          "weight": 1e-05,)",
                        R"(          "rating": 2.5e+16)",
                        R"(        },)",
                        R"(        "zz": {)",
                        R"(          "weight": 0.25,)",
                        R"(          "rating": 3.5)",
                        R"(        })",
                        R"(      })",
                        R"(    },)",
                        R"(    {)",
                        R"(      "id": "e2",)",
                        R"(      "name": "Ahli Dua",)",
                        R"(      "weight": 1000000000000000.0,)",
                        R"(      "phone": "0812",)",
                        R"(      "email": "a@b.id",)",
                        R"(      "notes": "catatan",)",
                        R"(      "assessments": {})",
                        R"(    })",
                        R"(  ],)",
                        R"(  "strategies": {)",
                        R"(    "SO": [)",
                        R"(      "Tumbuh",)",
                        R"(      "")",
                        R"(    ],)",
                        R"(    "WO": [],)",
                        R"(    "ST": [],)",
                        R"(    "WT": [)",
                        R"(      "Bertahan")",
                        R"(    ])",
                        R"(  })",
                        R"(})",
                    }));
}

TEST(ProjectRecordTest, WritesOnlyTheFourCellsAndAnEmptyListForAMissingOne) {
    Project project("p1", "Proyek");
    // The map is changed directly, so it can hold what a record may not: one cell fewer than four,
    // and one under a foreign key.
    project.strategies.erase("WO");
    project.strategies["XX"] = {"asing"};
    project.strategies["ST"] = {"a"};

    const Json strategies = record_of(project)["strategies"];
    // The comparison heeds member order, so the position of the empty WO list is checked along
    // with its presence.
    EXPECT_EQ(strategies, Json::parse(R"({"SO": [], "WO": [], "ST": ["a"], "WT": []})"));
}

TEST(ProjectFromDictTest, ARecordWithOnlyANameReadsWithDefaultsAndWritesBackWhole) {
    // The blanks around the name are trimmed, and "x" has no place in a project, so it is gone
    // when the record is written back.
    const Project project = project_from_dict(Json::parse(R"({"name": " Hanya nama ", "x": 1})"));
    // Absent members come back written out with their defaults, so a record is complete once its
    // project has been saved.
    EXPECT_EQ(record_of(project), Json::parse(R"({
        "id": "", "name": "Hanya nama", "description": "", "rating_scale": "1-4",
        "aggregation_method": "aritmatik", "weight_input_mode": "relatif",
        "factors": [], "experts": [],
        "strategies": {"SO": [], "WO": [], "ST": [], "WT": []}})"));
}

TEST(ProjectFromDictTest, AStoredRecordReadsBackAsTheSameProject) {
    domain::Factor factor("f1", domain::FactorCategory::THREAT, "Ancaman", "d", "a", -2);
    // A weight of 0.0 and a negative order are values a careless reader could replace by a
    // default: an absent weight would read as 1.0, an absent order as 0.
    domain::Expert expert("e1", "Ahli", 0.0, "1", "2", "3");
    expert.set_assessment("f1", 0.0, 1.5);
    expert.set_assessment("hilang", 7.0, 99.0);  // a factor the project does not hold
    // Only ST is given, with the same text twice. The record read back has all four cells, and it
    // must still equal this project, with both texts kept.
    const Project project("p1", "Proyek", "", domain::RatingScale::SKALA_1_10,
                          domain::AggregationMethod::TERBOBOT, domain::WeightInputMode::RELATIF,
                          {factor}, {expert}, {{"ST", {"x", "x"}}});

    const Project read = project_from_dict(record_of(project));
    EXPECT_TRUE(read == project);
    // Looks at the order of the assessments by itself, since "f1" was set before "hilang" and has
    // to come first again after reading.
    EXPECT_EQ(read.experts[0].assessments.begin()->first, "f1");  // stored order kept
}

}  // namespace
}  // namespace tralvo::infrastructure
