#include "app/GameTools.h"

#include <charconv>

int32_t GameTools::StringToInt(std::string_view str) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; };
    while (!str.empty() && blank(str.front())) str.remove_prefix(1);
    while (!str.empty() && blank(str.back())) str.remove_suffix(1);
    if (!str.empty() && str.front() == '+') str.remove_prefix(1);
    if (str.empty()) return -1;
    int32_t value = 0;
    auto [end, ec] = std::from_chars(str.data(), str.data() + str.size(), value);
    if (ec != std::errc() || end != str.data() + str.size()) return -1;
    return value;
}
