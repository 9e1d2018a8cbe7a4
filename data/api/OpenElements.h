#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>

namespace ornivel {

// The elements the HTML parser holds open, by name, kept from its start and end events.
struct OpenElements {
    // Looked up by the parser's names as they are, without a string made for each event.
    struct NameHash {
        using is_transparent = void;
        std::size_t operator()(std::string_view name) const { return std::hash<std::string_view>()(name); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> counts;
    int depth = 0;

    // Each gives the count of its name, which stays where it is: an event given again opens or
    // closes it there without a look-up.
    int& opened(std::string_view name);
    int& closed(std::string_view name);
    void opened(int& count)
    {
        ++count;
        ++depth;
    }
    void closed(int& count)
    {
        if (count > 0) --count;
        if (depth > 0) --depth;
    }
    int count(std::string_view name) const;
    // The count of a name, which stays where it is (0 until the name is opened).
    const int& countOf(std::string_view name);

private:
    // The counts of the last two names looked up: a page opens and closes the same few elements
    // over and over, and a name compared costs less than one hashed. Entries are never removed,
    // so what they point to stays.
    struct Recent {
        std::string_view name;
        int* count = nullptr;
    };
    int* find(std::string_view name) const;
    mutable Recent m_recent[2];
};

} // namespace ornivel
