/*
 * Filters a script line by line, dropping calls of one command and also empty lines, and joins the
 * rest with single line breaks.
 */
#include "tralvo/presentation/tk/text_lines.hpp"

namespace tralvo::presentation::tk {

std::string without_command_lines(std::string_view script, std::string_view command) {
    std::string kept;
    std::size_t start = 0;
    while (start <= script.size()) {
        std::size_t end = script.find('\n', start);
        if (end == std::string_view::npos) end = script.size();
        const std::string_view line = script.substr(start, end - start);
        // The name must end the line or be followed by a space, so "cmd1" does not remove "cmd12
        // %W".
        const bool calls = line.substr(0, command.size()) == command &&
                           (line.size() == command.size() || line[command.size()] == ' ');
        if (!calls && !line.empty()) {
            if (!kept.empty()) kept += '\n';
            kept += line;
        }
        start = end + 1;
    }
    return kept;
}

}  // namespace tralvo::presentation::tk
