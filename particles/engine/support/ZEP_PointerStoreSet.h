#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <iterator>
#include <vector>

/// A set of pointers in address order that may change while `forEach` passes over it. It owns nothing.
/// The pointers lie in sorted blocks, so a pass reads memory in order and a change moves one block at most.
template <class T>
class ZEP_PointerStoreSet {
    struct Block {
        T* highest; ///< Repeats the last item, so that a search touches one block's items only.
        std::vector<T*> items;
    };

public:
    /// For reading only: any change to the set invalidates it.
    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T*;
        using difference_type = std::ptrdiff_t;
        using pointer = T* const*;
        using reference = T* const&;

        Iterator() = default;
        Iterator(const Block* block, std::size_t index) : m_block(block), m_index(index) {}

        reference operator*() const { return m_block->items[m_index]; }
        bool operator==(const Iterator&) const = default;

        Iterator& operator++() {
            if (++m_index == m_block->items.size())
                *this = {m_block + 1, 0};
            return *this;
        }

        Iterator operator++(int) {
            const Iterator before = *this;
            ++*this;
            return before;
        }

    private:
        const Block* m_block = nullptr;
        std::size_t m_index = 0;
    };

    using value_type = T*;
    using const_iterator = Iterator;

    Iterator begin() const { return {m_objs.data(), 0}; }
    Iterator end() const { return {m_objs.data() + m_objs.size(), 0}; }
    std::size_t size() const { return m_size; }
    bool empty() const { return m_size == 0; }

    bool contains(const T* element) const {
        if (empty())
            return false;
        if (element == m_last)
            return true;
        const std::vector<T*>& items = m_objs[blockFor(element)].items;
        return std::binary_search(items.begin(), items.end(), element, eqPtr());
    }

    /// Does nothing if the element is there already.
    void insert(T* element) {
        if (empty())
            m_objs.push_back({element, {}});
        const std::size_t block = blockFor(element);
        std::vector<T*>& items = m_objs[block].items;
        const auto place = std::lower_bound(items.begin(), items.end(), element, eqPtr());
        if (place == items.end() || *place != element) {
            items.insert(place, element);
            ++m_size;
            rebalance(block);
        }
        m_last = element;
    }

    /// Does nothing if the element is not there.
    void erase(const T* element) {
        if (empty())
            return;
        const std::size_t block = blockFor(element);
        std::vector<T*>& items = m_objs[block].items;
        const auto place = std::lower_bound(items.begin(), items.end(), element, eqPtr());
        if (place == items.end() || *place != element)
            return;
        if (m_last == element)
            m_last = nullptr;
        if (m_it == element)
            m_it = place != items.begin() ? place[-1] : block > 0 ? m_objs[block - 1].highest : nullptr;
        items.erase(place);
        --m_size;
        rebalance(block);
    }

    void clear() {
        m_objs.clear();
        m_last = nullptr;
        m_size = 0;
        ++m_changes;
    }

    /// Visits the elements in order. `visit` may erase any of them, and may insert: a new element is visited if it
    /// sorts after the cursor, which steps back when its own element is erased. Passes over one set don't nest.
    ///
    /// The elements lie scattered over the heap, so the pass has each one's memory fetched well before its visit, and
    /// calls `prepare` with it a little later, still ahead of `visit`, to fetch what it points to in turn.
    template <class Prepare, class Visit>
    void forEach(Prepare prepare, Visit visit) {
        Iterator near = advanced(begin(), prepareAhead);
        Iterator far = advanced(near, prepareAhead);
        for (Iterator next = begin(); next != end();) {
            const unsigned changes = m_changes;
            T* const element = *next;
            if (far != end())
                fetch(*far++);
            if (near != end())
                prepare(*near++);
            m_it = element;
            visit(element);
            if (changes == m_changes) {
                ++next;
            } else {
                next = after(m_it);
                near = advanced(next, prepareAhead);
                far = advanced(near, prepareAhead);
            }
        }
    }

    template <class Visit>
    void forEach(Visit visit) {
        forEach([](const T*) {}, visit);
    }

private:
    using eqPtr = std::less<const T*>;

    /// How many elements ahead of its visit `forEach` prepares one; it fetches twice as far ahead. Eight visits of a
    /// scene pass take longer than a load from main memory.
    static constexpr int prepareAhead = 8;
    /// How much of each element `forEach` fetches: enough for the objects of a scene.
    static constexpr std::size_t fetchedBytes = 192;
    static constexpr std::size_t lineBytes = 64;

    Iterator advanced(Iterator from, int count) const {
        for (; count > 0 && from != end(); --count)
            ++from;
        return from;
    }

    static void fetch(const T* element) {
        const char* bytes = reinterpret_cast<const char*>(element);
        for (std::size_t offset = 0; offset < fetchedBytes; offset += lineBytes)
            __builtin_prefetch(bytes + offset);
        __builtin_prefetch(bytes + fetchedBytes - 1);
    }

    static constexpr std::size_t blockLimit = 256;

    /// The block that holds the element or would take it. There must be one.
    std::size_t blockFor(const T* element) const {
        const auto isBelow = [element](const Block& block) { return eqPtr()(block.highest, element); };
        return std::partition_point(m_objs.begin(), m_objs.end() - 1, isBelow) - m_objs.begin();
    }

    Iterator after(const T* element) const {
        if (empty() || !element)
            return begin();
        const Block* block = &m_objs[blockFor(element)];
        const auto place = std::upper_bound(block->items.begin(), block->items.end(), element, eqPtr());
        return place == block->items.end() ? Iterator(block + 1, 0) : Iterator(block, place - block->items.begin());
    }

    /// After a change to a block: drops it if it is empty, halves it if it is full, joins it to a sparse neighbour.
    void rebalance(std::size_t index) {
        ++m_changes;
        const auto block = m_objs.begin() + index;
        std::vector<T*>& items = block->items;
        if (items.empty()) {
            m_objs.erase(block);
            return;
        }
        block->highest = items.back();
        if (items.size() == blockLimit) {
            Block upper{items.back(), {items.begin() + blockLimit / 2, items.end()}};
            items.resize(blockLimit / 2);
            block->highest = items.back();
            m_objs.insert(block + 1, std::move(upper));
        } else if (index > 0 && block[-1].items.size() + items.size() <= blockLimit / 2) {
            block[-1].items.insert(block[-1].items.end(), items.begin(), items.end());
            block[-1].highest = block->highest;
            m_objs.erase(block);
        }
    }

    std::vector<Block> m_objs; ///< None is empty.
    T* m_last = nullptr;       ///< The element inserted last, while it is there: spares `contains` a search.
    T* m_it = nullptr;         ///< The cursor of `forEach`; null is before the first element.
    unsigned m_size = 0;
    unsigned m_changes = 0; ///< Tells `forEach` when to find its place again.
};
