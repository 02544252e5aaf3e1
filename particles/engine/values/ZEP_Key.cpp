/*
 * Keeps one `Name` for each distinct text for the rest of the run, so equal texts give equal
 * pointers.
 */
#include "particles/engine/values/ZEP_Key.h"

#include <deque>
#include <unordered_map>

ZEP_Key::ZEP_Key(std::string_view text) {
    static std::deque<Name> names; // A deque never moves them.
    static std::unordered_map<std::string_view, const Name*> namesByText;

    if (const auto known = namesByText.find(text); known != namesByText.end()) {
        m_name = known->second;
        return;
    }
    names.push_back({std::string(text), names.size(), text.find('/') != std::string_view::npos});
    m_name = &names.back();
    // The map's key views the stored copy, since the caller's text may not last.
    namesByText.emplace(m_name->text, m_name);
}
