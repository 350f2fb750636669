#pragma once

// The document a project store wrote last, and where each record's text
// stands in it. While the file still holds exactly these bytes, the next
// save puts the one changed record in place without parsing the file and
// writing every other record out again; what comes out is the document a
// full rewrite would give, since every record in it was written in the
// program's own form.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "tralvo/infrastructure/repositories/project_file.hpp"

namespace tralvo::infrastructure::repositories {

class WrittenDocument {
  public:
    // Nothing known: before a write whose outcome is not known yet.
    void forget() noexcept;
    // `document` is what the file holds now, its records' texts at `spans`.
    // Without the memory for a copy nothing is known; a written file is
    // never reported as a failed save.
    void keep(std::string_view document, std::vector<RecordSpan> spans) noexcept;

    // When `content` is the document kept and it holds a record: `content`
    // becomes the document with `record` in place of the first record with
    // `identity` (after all others when there is none), `spans` where its
    // records stand, and true. Otherwise both stay as they are and false:
    // the caller reads the file as a whole.
    bool put(std::string& content, std::string_view identity, const nlohmann::ordered_json& record,
             std::vector<RecordSpan>& spans) const;

  private:
    bool known_ = false;
    std::string text_;
    std::vector<RecordSpan> spans_;
};

}  // namespace tralvo::infrastructure::repositories
