#pragma once

// The document a project store knows its file to hold, and where each
// record's text stands in it: one it wrote, or one it read and found in the
// program's own form. While the file still holds exactly these bytes, a save
// puts the one changed record in place without parsing the file and writing
// every other record out again; what comes out is the document a full
// rewrite would give, since every record in it stands in the program's own
// form.

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "tralvo/infrastructure/repositories/project_file.hpp"

namespace tralvo::infrastructure::repositories {

class WrittenDocument {
  public:
    // Whether text() is known to be what the file held when last looked
    // at, a document with records.
    bool known() const noexcept { return known_ && !spans_.empty(); }

    // `document` is what the file holds now, its records' texts at `spans`.
    // The text is taken over, and `document` gets the memory of the text
    // kept before.
    void keep(std::string& document, std::vector<RecordSpan> spans) noexcept;

    // Nothing known: before a write whose outcome is not known yet.
    void forget() noexcept;

    // Only while known() and the file still holds text(): puts a record in place of the first
    // record with `identity`, or after all others when there is none; `append_record` appends its
    // text (as StoredRecords::put takes it) to the string it is given. text() is then the document
    // a full rewrite gives, which the file does not hold until it is written and written() is
    // called.
    void put(std::string_view identity, const std::function<void(std::string&)>& append_record);
    // The file now holds text().
    void written() noexcept;

    const std::string& text() const noexcept { return text_; }
    const std::vector<RecordSpan>& spans() const noexcept { return spans_; }

  private:
    bool known_ = false;
    std::string text_;
    std::vector<RecordSpan> spans_;
    // The record being put, or the text after it, meanwhile.
    std::string piece_;
};

}  // namespace tralvo::infrastructure::repositories
