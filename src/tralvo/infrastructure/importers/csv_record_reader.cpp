#include "tralvo/infrastructure/importers/csv_record_reader.hpp"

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
    // Copies the run of ordinary characters starting at pos_ (none of `stops`)
    // in one piece, leaving pos_ on the next stop or at the end.
    const auto take_run = [&](std::string_view stops) {
        const std::size_t end = text_.find_first_of(stops, pos_);
        const std::size_t stop = end == std::string_view::npos ? text_.size() : end;
        field.append(text_.substr(pos_, stop - pos_));
        pos_ = stop;
    };
    const char unquoted_stops[] = {delimiter_, '\n', '"'};
    const std::string_view field_stops(unquoted_stops, sizeof unquoted_stops);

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
                ++pos_;
                if (c == '"') {
                    state = State::InQuoted;
                } else if (c == delimiter_) {
                    save();
                } else if (c == '\n') {
                    save();
                    return fields;
                } else {
                    field += c;
                    state = State::InField;
                }
                break;
            case State::InField:
                if (c == delimiter_) {
                    ++pos_;
                    save();
                } else if (c == '\n') {
                    ++pos_;
                    save();
                    return fields;
                } else {
                    field += c;
                    ++pos_;
                    take_run(field_stops);
                }
                break;
            case State::InQuoted:
                if (c == '"') {
                    ++pos_;
                    state = State::QuoteInQuoted;
                } else {
                    take_run("\"");
                }
                break;
            case State::QuoteInQuoted:
                ++pos_;
                if (c == '"') {
                    field += '"';
                    state = State::InQuoted;
                } else if (c == delimiter_) {
                    save();
                } else if (c == '\n') {
                    save();
                    return fields;
                } else {
                    field += c;
                    state = State::InField;
                }
                break;
        }
    }
    // The text ended inside a record: finish it as a line end would.
    save();
    return fields;
}

}  // namespace tralvo::infrastructure::importers
