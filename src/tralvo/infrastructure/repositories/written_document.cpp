#include "tralvo/infrastructure/repositories/written_document.hpp"

#include <algorithm>
#include <new>
#include <utility>

#include "tralvo/utils/json_text.hpp"

namespace tralvo::infrastructure::repositories {

void WrittenDocument::forget() noexcept {
    known_ = false;
    spans_.clear();
}

void WrittenDocument::keep(std::string_view document, std::vector<RecordSpan> spans) noexcept {
    forget();
    try {
        text_.assign(document);
    } catch (const std::bad_alloc&) {
        return;  // the next save reads the file whole
    }
    spans_ = std::move(spans);
    known_ = true;
}

bool WrittenDocument::put(std::string& content, std::string_view identity,
                          const nlohmann::ordered_json& record,
                          std::vector<RecordSpan>& spans) const {
    if (!known_ || spans_.empty() || content != text_) return false;

    const auto found = std::find_if(spans_.begin(), spans_.end(), [identity](const auto& span) {
        return span.identity == identity;
    });
    const bool replacing = found != spans_.end();
    // The text before the record's place and from its end on.
    const std::size_t cut = replacing ? found->begin : spans_.back().end;
    const std::size_t resume = replacing ? found->end : cut;

    content.assign(text_, 0, cut);
    if (!replacing) content += kRecordSeparator;
    const std::size_t begin = content.size();
    utils::append_json(content, utils::JsonValue(record), utils::JsonStyle::pretty, kRecordLevel);
    const std::size_t end = content.size();
    content.append(text_, resume, std::string::npos);

    // The spans after the record move by the change in length.
    spans = spans_;
    const std::size_t at = static_cast<std::size_t>(found - spans_.begin());
    if (!replacing) {
        spans.push_back({std::string(identity), begin, end});
    } else {
        spans[at].end = end;
        for (std::size_t i = at + 1; i < spans.size(); ++i) {
            spans[i].begin = spans[i].begin - resume + end;
            spans[i].end = spans[i].end - resume + end;
        }
    }
    return true;
}

}  // namespace tralvo::infrastructure::repositories
