#include "tralvo/infrastructure/importers/csv_record_reader.hpp"

#include <cstring>

namespace tralvo::infrastructure::importers {

CsvFields CsvRecord::fields() const {
    CsvFields fields;
    fields.reserve(size());
    for (std::size_t i = 0; i < size(); ++i)
        fields.emplace_back((*this)[i]);
    return fields;
}

bool CsvRecordReader::next(CsvRecord& record) {
    record.text_ = text_;
    record.bytes_.clear();
    record.fields_.clear();
    if (pos_ >= text_.size()) return false;

    const char* const begin = text_.data();
    const char* const end = begin + text_.size();
    const char* p = begin + pos_;
    const auto offset = [begin](const char* at) { return static_cast<std::size_t>(at - begin); };
    const auto finish = [&](const char* at) {
        pos_ = offset(at);
        return true;
    };
    // An empty line is a record without fields.
    if (*p == '\n') return finish(p + 1);

    std::string& out = record.bytes_;
    for (;;) {
        const bool quoted = p < end && *p == '"';
        const std::size_t first = out.size();
        if (quoted) {
            // Quoting: the delimiter and LF are text, and two quotes stand
            // for one.
            ++p;
            for (;;) {
                const auto* quote = static_cast<const char*>(
                    std::memchr(p, '"', static_cast<std::size_t>(end - p)));
                if (quote == nullptr) {  // still open at the end: kept as it is
                    out.append(p, end);
                    p = end;
                    break;
                }
                out.append(p, quote);
                p = quote + 1;
                if (p == end || *p != '"') break;
                out += '"';
                ++p;
            }
        }
        // Unquoted text, or what follows a closing quote: everything up to the
        // delimiter or the line end, quotes included.
        const char* stop = p;
        while (stop < end && *stop != delimiter_ && *stop != '\n')
            ++stop;
        if (quoted) {
            out.append(p, stop);
            record.fields_.push_back({first, out.size(), true});
        } else {
            record.fields_.push_back({offset(p), offset(stop), false});
        }
        if (stop == end) return finish(end);
        if (*stop == '\n') return finish(stop + 1);
        p = stop + 1;  // past the delimiter
        if (p == end) {
            // "a," ends with an empty field, as a line end after it would.
            record.fields_.push_back({0, 0, false});
            return finish(end);
        }
    }
}

std::optional<CsvFields> CsvRecordReader::next() {
    CsvRecord record;
    if (!next(record)) return std::nullopt;
    return record.fields();
}

}  // namespace tralvo::infrastructure::importers
