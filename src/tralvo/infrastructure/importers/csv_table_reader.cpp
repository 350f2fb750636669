/*
 * Takes the first record as the header, indexes its names by position, then yields the later
 * records one by one through a single reused record.
 */
#include "tralvo/infrastructure/importers/csv_table_reader.hpp"

namespace tralvo::infrastructure::importers {

// Building header_ consumes the first record of records_, so records_ must stay declared before
// it.
CsvTableReader::CsvTableReader(std::string_view text, char delimiter)
    : records_(text, delimiter), delimiter_(delimiter), header_(records_.next()) {
    if (!header_) return;
    for (std::size_t i = 0; i < header_->size(); ++i)
        positions_.insert_or_assign((*header_)[i], i);
}

std::optional<std::size_t> CsvTableReader::position(std::string_view name) const {
    const auto it = positions_.find(name);
    if (it == positions_.end()) return std::nullopt;
    return it->second;
}

const CsvRecord* CsvTableReader::next() {
    while (records_.next(record_)) {
        if (!record_.empty()) return &record_;
    }
    return nullptr;
}

}  // namespace tralvo::infrastructure::importers
