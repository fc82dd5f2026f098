#pragma once

#include <cstddef>
#include <cstdint>
#include <map>

// Counts the live holders of each name (a GL object name, a window handle). An entry exists
// exactly while somebody holds the name; names never registered, such as the 0 of an empty
// wrapper, are never entered, so retaining and releasing them is harmless.
template <typename Key> class NameRegistry {
  public:
    // Right after the name was issued, when it cannot be present yet.
    void registerName(Key name) { counts[name] = 1; }

    void retain(Key name) {
        const auto entry = counts.find(name);
        if (entry != counts.end()) {
            ++entry->second;
        }
    }

    // True when this was the last holder: the entry is gone and the caller deletes the object.
    bool release(Key name) {
        const auto entry = counts.find(name);
        if (entry == counts.end()) {
            return false;
        }
        if (--entry->second > 0) {
            return false;
        }
        counts.erase(entry);
        return true;
    }

    std::size_t size() const { return counts.size(); }

    // 0 when the name is absent.
    std::int32_t count(Key name) const {
        const auto entry = counts.find(name);
        return entry == counts.end() ? 0 : entry->second;
    }

  private:
    std::map<Key, std::int32_t> counts;
};
