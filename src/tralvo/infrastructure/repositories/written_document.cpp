#include "tralvo/infrastructure/repositories/written_document.hpp"

#include <algorithm>
#include <utility>

namespace tralvo::infrastructure::repositories {

void WrittenDocument::keep(std::string& document, std::vector<RecordSpan> spans) noexcept {
    text_.swap(document);
    spans_ = std::move(spans);
    known_ = true;
}

void WrittenDocument::forget() noexcept {
    known_ = false;
    spans_.clear();
}

void WrittenDocument::put(std::string_view identity,
                          const std::function<void(std::string&)>& append_record) {
    // The text is about to change; should that fail half-way, it is no
    // longer what the file holds.
    known_ = false;
    const auto found = std::find_if(spans_.begin(), spans_.end(), [identity](const auto& span) {
        return span.identity == identity;
    });
    const bool replacing = found != spans_.end();
    if (!replacing) spans_.reserve(spans_.size() + 1);
    const std::size_t cut = replacing ? found->begin : spans_.back().end;
    const std::size_t resume = replacing ? found->end : cut;
    const std::size_t begin = replacing ? cut : cut + kRecordSeparator.size();
    std::size_t end = 0;
    if (text_.size() - resume > resume - cut) {
        // More text follows than the record held: the record is written
        // apart and put in its place, moving what follows once.
        piece_.clear();
        if (!replacing) piece_ += kRecordSeparator;
        append_record(piece_);
        text_.replace(cut, resume - cut, piece_);
        end = cut + piece_.size();
    } else {
        // Little follows (the last record, a large one): the record is
        // written straight into the text, where it goes, and is not copied
        // again.
        piece_.assign(text_, resume, std::string::npos);
        text_.resize(cut);
        if (!replacing) text_ += kRecordSeparator;
        append_record(text_);
        end = text_.size();
        text_ += piece_;
    }

    if (!replacing) {
        spans_.push_back({std::string(identity), begin, end});
        return;
    }
    // The records after it move by the change in length.
    found->end = end;
    for (auto later = found + 1; later != spans_.end(); ++later) {
        later->begin = later->begin - resume + end;
        later->end = later->end - resume + end;
    }
}

void WrittenDocument::written() noexcept {
    known_ = !spans_.empty();
}

}  // namespace tralvo::infrastructure::repositories
