/*
 * Checks a project store that keeps its records in one JSON file, mostly by comparing exact bytes,
 * error texts and folder entries. Tests put prepared text on disk behind the store's back, call
 * the store, then read the file without it. Exceptions are flattened into strings, so one
 * comparison covers kind, text and path. Several tests set a second store on the same file or on a
 * twin file, because a store may reuse text it has seen and must still write what a full rewrite
 * gives. The shared contract suite runs here as well.
 */
#include "tralvo/infrastructure/repositories/json_project_repository.hpp"

#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <system_error>
#include <type_traits>
#include <vector>

#include <gtest/gtest.h>

#include "tralvo/application/sample_data.hpp"
#include "tralvo/application/services/project_service.hpp"
#include "tralvo/domain/exceptions.hpp"
#include "tralvo/infrastructure/mappers.hpp"
#include "tralvo/infrastructure/repositories/project_file.hpp"
#include "tralvo/utils/json_text.hpp"
#include "tralvo/utils/logging_config.hpp"

#include "support/environment.hpp"
#include "support/identity_source.hpp"
#include "support/repository_contract.hpp"
#include "support/temp_home.hpp"

namespace tralvo::infrastructure::repositories {
namespace {

namespace fs = std::filesystem;
using domain::Project;
using Json = nlohmann::ordered_json;
using test_support::contract_project;
using test_support::ProjectRepositoryContract;
using test_support::TempHome;

// A store in a folder of its own, removed with the store.
class StoreInTempFolder : public JsonProjectRepository {
  public:
    // The base class is built before home_, so the path is taken while the parameter still owns
    // the folder; the move into home_ comes after. On destruction the order is reversed: home_
    // goes first, so the base part must not need the folder when it is destroyed.
    explicit StoreInTempFolder(std::unique_ptr<TempHome> home)
        : JsonProjectRepository(home->path() / "Tralvo" / DEFAULT_FILENAME),
          home_(std::move(home)) {}

  private:
    std::unique_ptr<TempHome> home_;
};

// The lambda makes a new store with a new temporary home on each call, so stores made for
// different contract tests share no file.
INSTANTIATE_TEST_SUITE_P(
    JsonFile, ProjectRepositoryContract,
    ::testing::Values(test_support::RepositoryContractCase{
        "Json", [] { return std::make_unique<StoreInTempFolder>(std::make_unique<TempHome>()); }}),
    test_support::contract_case_name);

// Damaged bytes and damaged records are not the user's mistakes.
static_assert(!std::is_base_of_v<domain::AppError, DecodeError>);
static_assert(!std::is_base_of_v<domain::AppError, ConversionError>);

// The kind and text of what `operation` throws, as "Kind|text".
std::string failure_of(const std::function<void()>& operation) {
    // Handlers are tried from top to bottom, so the narrower kinds stand before AppError, which
    // would otherwise catch whatever derives from it. An exception of a kind not listed here
    // leaves the function and fails the test.
    try {
        operation();
    } catch (const DecodeError& e) {
        return std::string("DecodeError|") + e.what();
    } catch (const ConversionError& e) {
        return std::string("ConversionError|") + e.what();
    } catch (const domain::NotFoundError& e) {
        return std::string("NotFoundError|") + e.what();
    } catch (const domain::ValidationError& e) {
        return std::string("ValidationError|") + e.what();
    } catch (const domain::AppError& e) {
        return std::string("AppError|") + e.what();
    } catch (const fs::filesystem_error& e) {
        // Uses the message of the error code, not what(), whose text is put together by the
        // library and may hold paths. The result is just the system's own wording, such as "Not a
        // directory".
        return "filesystem_error|" + e.code().message();
    }
    // A success gets a text of its own, so a test that expects a failure shows "no error" in the
    // mismatch instead of passing unnoticed.
    return "no error";
}

// The text of the exception nested in what `operation` throws, or "".
std::string cause_of(const std::function<void()>& operation) {
    try {
        operation();
    } catch (const std::exception& outer) {
        try {
            // Throws the nested exception if there is one, which the inner handler then reads;
            // without one it simply returns and the function ends at the empty text below. An
            // operation that succeeds gives the empty text too, so callers check the failure
            // itself with failure_of.
            std::rethrow_if_nested(outer);
        } catch (const std::exception& inner) {
            return inner.what();
        }
    }
    return "";
}

// value() throws on text that does not parse, so a badly built expectation stops the test instead
// of being compared.
Json strict_parse_or_throw(std::string_view text) {
    return utils::strict_parse(text).value();
}

// The record of `project` as the store writes it.
Json record_of(const Project& project) {
    std::string text;
    append_project_record(text, project);
    return utils::strict_parse(text).value();
}

std::vector<std::string> names_of(const std::vector<Project>& projects) {
    std::vector<std::string> names;
    for (const auto& project : projects)
        names.push_back(project.name);
    return names;
}

// The order of a directory listing is unspecified, so compare the result directly only where one
// entry is expected, as the callers here do.
std::vector<std::string> entries_of(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder))
        names.push_back(entry.path().filename().string());
    return names;
}

class JsonProjectRepositoryTest : public ::testing::Test {
  protected:
    void SetUp() override { utils::setup_logging(); }

    // Neither the fixture nor a store built with an explicit path creates this folder; the first
    // test relies on it being absent until something is saved.
    fs::path folder() const { return home_.path() / "data"; }
    fs::path file() const { return folder() / DEFAULT_FILENAME; }
    std::string shown() const { return file().string(); }
    void put(std::string_view bytes) const { TempHome::write(file(), bytes); }
    std::string bytes() const { return TempHome::read(file()).value_or("<missing>"); }
    Json document() const { return Json::parse(bytes()); }

    TempHome home_;
    // Must stay below home_: members are built in the order of their declaration, and file() reads
    // home_ to form the path.
    JsonProjectRepository store_{file()};
};

TEST_F(JsonProjectRepositoryTest, WithoutAFileNothingIsStoredAndSavingCreatesTheFolder) {
    EXPECT_TRUE(store_.list_all().empty());
    EXPECT_EQ(store_.get("a"), std::nullopt);
    EXPECT_EQ(failure_of([&] { store_.remove("a"); }), "NotFoundError|Proyek 'a' tidak ditemukan");
    // Two reads and a failed removal have run by now, and none of them may leave a trace on disk.
    EXPECT_FALSE(fs::exists(folder()));

    const Project project = contract_project("a", "Proyek — “satu”");
    store_.save(project);
    // Json::array forces an array of one record where bare braces would leave the kind to be
    // guessed. Objects of ordered_json compare member by member in order, so this also fixes that
    // "version" comes before "projects".
    EXPECT_EQ(document(), Json({{"version", 1}, {"projects", Json::array({record_of(project)})}}));
    // Written as UTF-8 letters, not escapes; no temporary file stays behind.
    EXPECT_NE(bytes().find("Proyek — “satu”"), std::string::npos);
    EXPECT_EQ(entries_of(folder()), std::vector<std::string>{"projects.json"});

    store_.remove("a");
    // Removing the last record leaves a document, not a missing file. The empty list stays on one
    // line, lines end in CR LF, and nothing follows the closing brace.
    EXPECT_EQ(bytes(), "{\r\n  \"version\": 1,\r\n  \"projects\": []\r\n}");
    EXPECT_TRUE(store_.list_all().empty());
}

TEST_F(JsonProjectRepositoryTest, DefaultsToTheWorkingFolderWhichItCreates) {
    // The default constructor creates the folder at once but not the file, unlike the constructor
    // that takes a path, which leaves both to the first save.
    const JsonProjectRepository store;
    EXPECT_EQ(store.path(), home_.path() / "Documents" / "Tralvo" / "projects.json");
    EXPECT_TRUE(fs::is_directory(store.path().parent_path()));
    EXPECT_FALSE(fs::exists(store.path()));
}

TEST_F(JsonProjectRepositoryTest, TheSampleProjectRoundTripsByteForByte) {
    auto store = std::make_shared<JsonProjectRepository>(file());
    application::ProjectService service(store,
                                        {.identity_source = test_support::identity_source()});
    const auto sample = application::create_sample_project(service);
    const std::string first = bytes();

    // A new store has no text kept from the writing above, so what it lists must come from the
    // disk.
    JsonProjectRepository fresh(file());
    const std::vector<Project> loaded = fresh.list_all();
    ASSERT_EQ(loaded.size(), 1u);
    EXPECT_TRUE(loaded[0] == *sample);
    fresh.save(loaded[0]);
    // Equal bytes after a load and a save mean that member order, number forms and line ends
    // survived the trip, which the comparison of projects alone would not show.
    EXPECT_EQ(bytes(), first);
    EXPECT_TRUE(first.starts_with("{\r\n  \"version\": 1,\r\n  \"projects\": [\r\n    {\r\n"));
    EXPECT_TRUE(first.ends_with("\r\n    }\r\n  ]\r\n}"));
    EXPECT_NE(first.find(application::SAMPLE_NAME), std::string::npos);
}

TEST_F(JsonProjectRepositoryTest, AFileItCannotUseFailsEveryOperationAndIsNeverOverwritten) {
    struct Case {
        std::string label;
        std::string content;
        std::string expected;  // without the path that ends every text
        // True for broken JSON syntax, where the store's error carries the parser's own as a
        // nested exception; false for undecodable bytes and for valid JSON of the wrong shape.
        bool has_cause;
    };
    const std::string invalid = "AppError|Berkas data tidak valid (JSON rusak): ";
    const std::string unknown = "AppError|Struktur berkas data tidak dikenali: ";
    // Positions in the decoding errors count bytes from zero: in {"projects": [" the opening quote
    // of the item is byte 14, so the bad byte after it is 15. The cases with a NUL join
    // std::string pieces, since a plain literal turned into a string would end at the NUL.
    const std::vector<Case> cases = {
        {"empty file", "", invalid, true},
        {"cut off", R"({"version": 1, "projects": [{"name": "A")", invalid, true},
        {"byte-order mark", "\xEF\xBB\xBF{\"version\": 1, \"projects\": []}", invalid, true},
        {"trailing garbage", R"({"projects": []} x)", invalid, true},
        // A NUL byte neither ends the document nor hides what follows it.
        {"NUL after the document",
         std::string(R"({"version": 1, "projects": []})") + '\0' +
             R"({"version": 1, "projects": [{"id": "a", "name": "A"}]})",
         invalid, true},
        {"NUL between values", std::string(R"({"projects": [)") + '\0' + "]}", invalid, true},
        {"not UTF-8", "{\"projects\": [\"\xFF\"]}",
         "DecodeError|'utf-8' codec can't decode byte 0xff in position 15: invalid start byte: ",
         false},
        {"cut-off UTF-8", "{\"projects\": []} \xE2\x82",
         "DecodeError|'utf-8' codec can't decode byte 0xe2 in position 17: unexpected end of "
         "data: ",
         false},
        {"top-level array", "[]", unknown, false},
        {"top-level text", R"("projects")", unknown, false},
        {"empty object", "{}", unknown, false},
        {"projects null", R"({"projects": null})", unknown, false},
        {"projects object", R"({"projects": {"a": {"name": "A"}}})", unknown, false},
        {"projects text", R"({"version": 1, "projects": "[]"})", unknown, false},
    };
    const Project project = contract_project("a", "A");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // All cases go through the same store_, so this also shows that nothing remembered from
        // the file of the case before hides the new content.
        put(c.content);
        const std::string expected = c.expected + shown();
        EXPECT_EQ(failure_of([&] { store_.list_all(); }), expected);
        EXPECT_EQ(failure_of([&] { store_.get("a"); }), expected);
        // Saving has to read the file before it writes. Were a faulty file taken for an empty one,
        // the save would replace everything the user might still recover from it.
        EXPECT_EQ(failure_of([&] { store_.save(project); }), expected);
        EXPECT_EQ(failure_of([&] { store_.remove("a"); }), expected);
        EXPECT_EQ(!cause_of([&] { store_.list_all(); }).empty(), c.has_cause);
        EXPECT_EQ(bytes(), c.content);
        EXPECT_EQ(entries_of(folder()), std::vector<std::string>{"projects.json"});
    }
}

TEST_F(JsonProjectRepositoryTest, AProjectsListWithOtherItemsListsTheObjectsAndIsRewrittenClean) {
    put(R"({"extra": true, "version": 7, "projects": [1, "x", null, {"id": "a", "name": "A"}, [], true]})");
    EXPECT_EQ(names_of(store_.list_all()), std::vector<std::string>{"A"});

    const Project b = contract_project("b", "B");
    store_.save(b);
    // Record "a" keeps just the two members it had: stored records are carried over as they are,
    // without defaults filled in. The extra member, version 7 and the items that are not objects
    // are gone.
    const Json expected = {
        {"version", 1},
        {"projects", Json::array({Json::parse(R"({"id": "a", "name": "A"})"), record_of(b)})}};
    EXPECT_EQ(bytes(), utils::write_json(expected, utils::JsonStyle::pretty));
}

TEST_F(JsonProjectRepositoryTest, IdentitiesAreComparedAsTextFirstMatchForSavingAllForRemoving) {
    put(R"({"projects": [{"id": "d", "name": "D1"}, {"id": "d", "name": "D2"},)"
        R"( {"id": 5, "name": "Lima"}, {"name": "Tanpa"}]})");
    // The extra parentheses keep the commas inside the braces from splitting the macro's
    // arguments. The numeric id 5 is found as "5", and a record without an id as the empty text.
    EXPECT_EQ(names_of(store_.list_all()), (std::vector<std::string>{"D1", "D2", "Lima", "Tanpa"}));
    EXPECT_EQ(store_.get("d")->name, "D1");
    EXPECT_EQ(store_.get("5")->name, "Lima");
    EXPECT_EQ(store_.get("")->name, "Tanpa");

    // Each save replaces the first match in its place: "Baru" takes the place of D1 while D2
    // stays, the number 5 matches "5", and the empty id matches the record that has none. Nothing
    // is appended.
    store_.save(Project("d", "Baru"));
    store_.save(Project("5", "Lima baru"));
    store_.save(Project("", "Kosong"));
    EXPECT_EQ(names_of(store_.list_all()),
              (std::vector<std::string>{"Baru", "D2", "Lima baru", "Kosong"}));

    store_.remove("d");
    EXPECT_EQ(names_of(store_.list_all()), (std::vector<std::string>{"Lima baru", "Kosong"}));
}

// A store that saves again on the file it wrote puts the one record in the
// text it kept: every save must leave the bytes that a store reading the
// file afresh writes, whether it replaces the first, a middle or the last
// record (longer or shorter than before) or appends one; and a file changed
// by someone else since is read whole again.
TEST_F(JsonProjectRepositoryTest, SavesOnItsOwnFileWriteWhatAFreshStoreWrites) {
    const fs::path fresh_file = home_.path() / "fresh" / DEFAULT_FILENAME;
    // The twin file gets the same projects in the same order, but through a new store each time,
    // so there every save starts from what is on disk.
    const auto both_save = [&](const Project& project) {
        store_.save(project);
        JsonProjectRepository(fresh_file).save(project);
        EXPECT_EQ(bytes(), TempHome::read(fresh_file).value_or("<missing>"))
            << "after saving " << project.name;
    };
    Project first = contract_project("a", "Pertama");
    both_save(first);
    both_save(contract_project("b", "Kedua"));
    both_save(contract_project("c", "Ketiga"));
    both_save(contract_project("b", "Kedua dengan nama yang jauh lebih panjang"));
    both_save(contract_project("c", "K"));
    // Appends straight after the last record became shorter, so a kept position of the old end
    // would put the new record in the wrong place.
    both_save(contract_project("d", "Keempat"));
    first.name = "Pertama diubah";
    both_save(first);
    both_save(contract_project("b", "Kedua"));
    EXPECT_EQ(names_of(store_.list_all()),
              (std::vector<std::string>{"Pertama diubah", "Kedua", "K", "Keempat"}));

    // Another store removes one and adds one; then this store saves again.
    JsonProjectRepository other(file());
    other.remove("c");
    other.save(contract_project("e", "Dari jendela lain"));
    // The file now holds a, b, d and e, while the text store_ kept still has c and lacks e. Saving
    // from that text would bring c back and lose e.
    store_.save(contract_project("d", "Keempat lagi"));
    EXPECT_EQ(
        names_of(store_.list_all()),
        (std::vector<std::string>{"Pertama diubah", "Kedua", "Keempat lagi", "Dari jendela lain"}));

    // A hand-edited file of the same records, written compactly.
    put(document().dump());
    // The file is now a single line, so the layout the store relied on is gone though the records
    // are the same.
    store_.save(contract_project("a", "Pertama lagi"));
    EXPECT_EQ(
        names_of(store_.list_all()),
        (std::vector<std::string>{"Pertama lagi", "Kedua", "Keempat lagi", "Dari jendela lain"}));
    EXPECT_NE(bytes().find("\r\n    {"), std::string::npos) << "rewritten in the program's form";
}

// The first save after a listing puts the one record into the text listed
// when that text is the program's own: whatever the file holds, it must
// write what a store that never listed it writes.
TEST_F(JsonProjectRepositoryTest, AFirstSaveAfterAListingWritesWhatAFullRewriteWrites) {
    for (const char* id : {"a", "b", "c"})
        JsonProjectRepository(file()).save(contract_project(id, std::string("Nama ") + id));
    const std::string written = bytes();
    const auto replaced = [&](std::string_view from, std::string_view to) {
        std::string text = written;
        const std::size_t at = text.find(from);
        // EXPECT_NE lets the test go on, but replace() with a position of npos throws, so a
        // variant that could not be made does not run as a plain copy of the original.
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    std::string lf_only;
    for (const char c : written) {
        if (c != '\r') lf_only += c;
    }
    // Cuts record "b" from its opening brace to its closing one: the length is the offset of the
    // comma before record "c" less the offset where "b" starts. The indentation before the brace
    // is left out.
    const std::string b_record = written.substr(written.find("{\r\n      \"id\": \"b\""),
                                                written.find(",\r\n    {\r\n      \"id\": \"c\"") -
                                                    written.find("{\r\n      \"id\": \"b\""));
    const struct {
        const char* label;
        std::string content;
    } files[] = {
        {"the program's own", written},
        {"a float in another form", replaced("\"weight\": 2.5", "\"weight\": 2.50")},
        {"LF line ends", lf_only},
        {"a key of another record given twice",
         replaced("\"name\": \"Nama c\"", "\"name\": \"X\",\r\n      \"name\": \"Nama c\"")},
        {"another top-level member",
         replaced("{\r\n  \"version\": 1,", "{\r\n  \"extra\": 0,\r\n  \"version\": 1,")},
        {"another version", replaced("\"version\": 1,", "\"version\": 2,")},
        {"an item that is no object", replaced("\"projects\": [", "\"projects\": [\r\n    7,")},
        {"the saved record in another form",
         replaced(b_record, strict_parse_or_throw(b_record).dump())},
        // The saved record holds a line that would close a record, and what
        // follows it reads as a record: the records are still told apart.
        {"the saved record with a record's close inside",
         replaced("\"id\": \"b\",",
                  "\"id\": \"b\",\r\n      \"z\": [\r\n    {\r\n    },\r\n    {\r\n      "
                  "\"id\": \"q\"\r\n    }\r\n  ],")},
    };
    const fs::path other_file = home_.path() / "lain" / DEFAULT_FILENAME;
    for (const auto& f : files) {
        // The ids stand for the places a record can take: the middle, the first, the last, and one
        // not in the file that is appended.
        for (const Project& saved :
             {contract_project("b", "Diubah"), contract_project("a", "Diubah"),
              contract_project("c", "Diubah"), contract_project("d", "Baru")}) {
            SCOPED_TRACE(std::string(f.label) + ", saving " + saved.id);
            // Written again for each project, as the save of the round before has changed the
            // file.
            put(f.content);
            JsonProjectRepository listing(file());
            ASSERT_NO_THROW(listing.list_all());
            listing.save(saved);
            TempHome::write(other_file, f.content);
            // This store saves without listing first, so its file is the yardstick for the one
            // written after a listing.
            JsonProjectRepository(other_file).save(saved);
            EXPECT_EQ(bytes(), TempHome::read(other_file).value_or("<missing>"));
        }
    }
}

TEST_F(JsonProjectRepositoryTest, AFileChangedAfterTheListingIsReadAgainAtTheFirstSave) {
    store_.save(contract_project("a", "A"));
    JsonProjectRepository listing(file());
    listing.list_all();
    JsonProjectRepository(file()).save(contract_project("b", "Dari jendela lain"));
    // The text from the listing holds record "a" alone; putting the change into it would wipe out
    // the record that was added since.
    listing.save(contract_project("a", "A diubah"));
    EXPECT_EQ(names_of(store_.list_all()),
              (std::vector<std::string>{"A diubah", "Dari jendela lain"}));
}

TEST_F(JsonProjectRepositoryTest, ARecordThatCannotBecomeAProjectIsKeptWhenOthersAreSaved) {
    // The name is blank once trimmed, which makes the record unreadable as a project, and "custom"
    // is a member the program does not know. Both must outlive saves of other records.
    const std::string damaged =
        R"({"id": "rusak", "name": "  ", "custom": [1, 2.50, "é", {"k": null}], "factors": 5})";
    put(R"({"version": 1, "projects": [)" + damaged + R"(, {"id": "a", "name": "A", "x": 1}]})");

    EXPECT_EQ(failure_of([&] { store_.list_all(); }),
              "ValidationError|name: wajib diisi: " + shown());
    // Record "a" is sound, yet the damaged one before it makes this lookup fail too.
    EXPECT_EQ(failure_of([&] { store_.get("a"); }),
              "ValidationError|name: wajib diisi: " + shown());
    EXPECT_EQ(cause_of([&] { store_.list_all(); }), "name: wajib diisi");

    const Project b = contract_project("b", "B");
    // Saving and removing succeed where reading fails, because the other records are handled as
    // JSON and not turned into projects.
    store_.save(b);
    store_.remove("a");
    const Json projects = document()["projects"];
    ASSERT_EQ(projects.size(), 2u);
    EXPECT_EQ(projects[0], Json::parse(damaged));
    // Comparing the written form as well tells apart numbers that are equal as JSON values, such
    // as 1 and 1.0.
    EXPECT_EQ(utils::write_json(projects[0], utils::JsonStyle::pretty),
              utils::write_json(Json::parse(damaged), utils::JsonStyle::pretty));
    EXPECT_EQ(projects[1], record_of(b));
}

TEST_F(JsonProjectRepositoryTest, RecordErrorsNameTheFileAndKeepTheirFamily) {
    put(R"({"projects": [{"name": "P", "factors": [{"name": "F", "order": "2.5"}]}]})");
    EXPECT_EQ(failure_of([&] { store_.list_all(); }),
              "ConversionError|invalid literal for int() with base 10: '2.5': " + shown());
    // The nested exception keeps the original text; the path is added to the outer one, which
    // still has the same type.
    EXPECT_EQ(cause_of([&] { store_.list_all(); }),
              "invalid literal for int() with base 10: '2.5'");

    put(R"({"projects": [{"name": "P", "experts": [{"name": "E", "weight": -1}]}]})");
    // Caught by hand because failure_of gives one joined text, while here the path must be added
    // to the message and leave the field name as it was.
    try {
        store_.list_all();
        FAIL() << "a negative expertise weight was read";
    } catch (const domain::ValidationError& e) {
        EXPECT_EQ(e.field(), "weight");
        EXPECT_EQ(e.message(), "tidak boleh negatif: " + shown());
    }
}

TEST_F(JsonProjectRepositoryTest, SavingAndRemovingLogOneLineAndFailuresNone) {
    utils::LogCapture log;
    store_.save(contract_project("a", "Proyek A"));
    store_.remove("a");
    // The failed removal comes before the lines are counted, so a line logged for it would make
    // three.
    EXPECT_THROW(store_.remove("a"), domain::NotFoundError);

    const auto lines = log.lines();
    ASSERT_EQ(lines.size(), 2u);
    for (const auto& line : lines) {
        EXPECT_EQ(line.level, utils::LogLevel::info);
        EXPECT_EQ(line.logger, "tralvo.infrastructure.repositories.json_project_repository");
    }
    // A save is logged with the project's name, a removal with the id it was given.
    EXPECT_EQ(lines[0].message, "Proyek 'Proyek A' disimpan ke " + shown());
    EXPECT_EQ(lines[1].message, "Proyek 'a' dihapus dari " + shown());
}

TEST_F(JsonProjectRepositoryTest, FileSystemErrorsPassUnchanged) {
    // The project file's path is a folder.
    fs::create_directories(file());
    const std::string folder_as_file =
        "filesystem_error|" + test_support::folder_as_file_system_error().message();
    EXPECT_EQ(failure_of([&] { store_.list_all(); }), folder_as_file);
    EXPECT_EQ(failure_of([&] { store_.save(Project("a", "A")); }), folder_as_file);
    // The failed save may not leave a temporary file in here. The removal below needs this too,
    // since fs::remove cannot delete a folder that still has entries.
    EXPECT_TRUE(fs::is_empty(file()));

    // A file stands where the folder must be: nothing is stored, and nothing
    // can be.
    fs::remove(file());
    TempHome::write(folder() / "blocker", "isi");
    JsonProjectRepository blocked(folder() / "blocker" / DEFAULT_FILENAME);
    // A path that runs through a regular file counts as no file when reading, so the list is
    // empty. The save has to create the folder there and fails.
    EXPECT_TRUE(blocked.list_all().empty());
    EXPECT_EQ(failure_of([&] { blocked.save(Project("a", "A")); }),
              "filesystem_error|Not a directory");
    EXPECT_EQ(TempHome::read(folder() / "blocker"), "isi");
}

}  // namespace
}  // namespace tralvo::infrastructure::repositories
