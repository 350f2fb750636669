#pragma once

// Queries over what a recording canvas kept.

#include <string>
#include <vector>

#include "tralvo/infrastructure/pdf/recording_canvas.hpp"

namespace tralvo::test_support::pdf {

using infrastructure::pdf::RecordedPage;
using infrastructure::pdf::RecordedText;

inline std::vector<std::string> page_texts(const RecordedPage& page) {
    std::vector<std::string> texts;
    for (const auto& t : page.all<RecordedText>())
        texts.push_back(t.text());
    return texts;
}

// The first text on `page` that shows exactly `text`, or nullptr.
inline const RecordedText* find_text(const RecordedPage& page, const std::string& text) {
    for (const auto& op : page.ops) {
        const auto* t = std::get_if<RecordedText>(&op);
        if (t != nullptr && t->text() == text) return t;
    }
    return nullptr;
}

}  // namespace tralvo::test_support::pdf
