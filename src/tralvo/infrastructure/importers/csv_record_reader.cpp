#include "tralvo/infrastructure/importers/csv_record_reader.hpp"

#include <algorithm>

namespace tralvo::infrastructure::importers {

std::optional<CsvFields> CsvRecordReader::next() {
    if (pos_ >= text_.size()) return std::nullopt;

    enum class State { StartRecord, StartField, InField, InQuoted, QuoteInQuoted };
    State state = State::StartRecord;
    CsvFields fields;
    std::string field;
    const auto save = [&] {
        fields.push_back(std::move(field));
        field.clear();
        state = State::StartField;
    };
    // Copy a run of ordinary characters from pos_ in one piece, leaving pos_
    // on the character that ends the run, or at the end of the text.
    const auto take_until = [&](std::size_t stop) {
        field.append(text_.substr(pos_, stop - pos_));
        pos_ = stop;
    };
    const auto take_unquoted_run = [&] {
        std::size_t stop = pos_;
        while (stop < text_.size() && text_[stop] != delimiter_ && text_[stop] != '\n' &&
               text_[stop] != '"') {
            ++stop;
        }
        take_until(stop);
    };
    const auto take_quoted_run = [&] { take_until(std::min(text_.find('"', pos_), text_.size())); };

    while (pos_ < text_.size()) {
        const char c = text_[pos_];
        switch (state) {
            case State::StartRecord:
                if (c == '\n') {
                    ++pos_;
                    return fields;
                }
                [[fallthrough]];
            case State::StartField:
            case State::InField:
            case State::QuoteInQuoted:
                ++pos_;
                if (c == delimiter_) {
                    save();
                } else if (c == '\n') {
                    save();
                    return fields;
                } else if (c == '"' && state != State::InField) {
                    // A quote opens quoting at the start of a field; right
                    // after a closing quote the two stand for one.
                    if (state == State::QuoteInQuoted) field += '"';
                    state = State::InQuoted;
                } else {
                    field += c;
                    take_unquoted_run();
                    state = State::InField;
                }
                break;
            case State::InQuoted:
                if (c == '"') {
                    ++pos_;
                    state = State::QuoteInQuoted;
                } else {
                    take_quoted_run();
                }
                break;
        }
    }
    // The text ended inside a record: finish it as a line end would.
    save();
    return fields;
}

}  // namespace tralvo::infrastructure::importers
