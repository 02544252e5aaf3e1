#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

/// The recent items of a stroke, oldest first.
template <class Item>
class BoundedList {
public:
    /// How many items `cleanUp` keeps; a negative number counts as 0.
    void setLength(int newLength) { length = static_cast<std::size_t>(std::max(newLength, 0)); }

    /// Drops the oldest items beyond the length.
    void cleanUp() {
        if (m_items.size() > length)
            m_items.erase(m_items.begin(), m_items.end() - static_cast<std::ptrdiff_t>(length));
    }

protected:
    /// From 0 at the oldest item towards 1, which the newest just fails to reach.
    double rampAt(std::size_t index) const { return static_cast<double>(index) / static_cast<double>(m_items.size()); }

    std::vector<Item> m_items;

private:
    std::size_t length = 20;
};
