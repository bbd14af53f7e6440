// A sorted list of paths (or registry log lines) without duplicates, compared
// without regard to case: CurrentPaths, OldFiles and RegistryLog. Each entry
// is kept under its upper-cased form, so that comparisons are plain byte
// comparisons; adding is O(log n), and a run over 65,535 files stays n log n.
#pragma once
#include <cstddef>
#include <iterator>
#include <map>
#include <string>
#include <string_view>

namespace engine {

class PathSet {
    using Container = std::map<std::string, std::string, std::less<>>;  // upper-cased form to the text

public:
    // Iterates over the texts (as first added) in their case-insensitive order.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = std::string;
        using difference_type = std::ptrdiff_t;
        using pointer = const std::string*;
        using reference = const std::string&;

        Iterator() = default;
        explicit Iterator(Container::const_iterator at) : at_(at) {}
        const std::string& operator*() const { return at_->second; }
        const std::string* operator->() const { return &at_->second; }
        Iterator& operator++() {
            ++at_;
            return *this;
        }
        Iterator operator++(int) {
            Iterator before = *this;
            ++at_;
            return before;
        }
        bool operator==(const Iterator& other) const { return at_ == other.at_; }

    private:
        Container::const_iterator at_;
    };

    // Adds the text unless an equal one (ignoring case) is there already.
    void Add(std::string text);
    bool Contains(std::string_view text) const;
    size_t Size() const { return items_.size(); }
    bool Empty() const { return items_.empty(); }

    Iterator begin() const { return Iterator(items_.begin()); }
    Iterator end() const { return Iterator(items_.end()); }

    // Removes every entry that `written` also holds, walking both sorted lists
    // once: what is left is what this set had and `written` has not.
    void RemoveAllOf(const PathSet& written);

private:
    Container items_;
};

}  // namespace engine
