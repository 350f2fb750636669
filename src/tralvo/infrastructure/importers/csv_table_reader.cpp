#include "tralvo/infrastructure/importers/csv_table_reader.hpp"

namespace tralvo::infrastructure::importers {

std::optional<std::string_view> CsvRow::cell(std::string_view name) const {
    const auto it = columns_->find(name);
    if (it == columns_->end() || it->second >= fields_.size()) return std::nullopt;
    return fields_[it->second];
}

CsvTableReader::CsvTableReader(std::string_view text, char delimiter)
    : records_(text, delimiter), delimiter_(delimiter), header_(records_.next()) {
    if (!header_) return;
    for (std::size_t i = 0; i < header_->size(); ++i)
        columns_.insert_or_assign((*header_)[i], i);
}

std::optional<CsvRow> CsvTableReader::next() {
    while (auto fields = records_.next()) {
        if (!fields->empty()) return CsvRow(columns_, std::move(*fields));
    }
    return std::nullopt;
}

}  // namespace tralvo::infrastructure::importers
