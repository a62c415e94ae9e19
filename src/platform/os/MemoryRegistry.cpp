/*
 * Holds registry values in two nested maps ordered by an ASCII case-blind comparison, so key paths
 * and names match regardless of case.
 */
#include "platform/os/MemoryRegistry.h"

#include <algorithm>

namespace {
char lower(char c) {
    // Only A to Z are folded; other bytes compare unchanged.
    return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool femplt::CaseInsensitiveLess::operator()(const std::string& a, const std::string& b) const {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return lower(x) < lower(y); });
}

std::optional<std::string> femplt::MemoryRegistry::QueryValue(const std::string& keyPath,
                                                              const std::string& valueName) const {
    const auto key = m_keys.find(keyPath);
    if (key == m_keys.end())
        return std::nullopt;
    const auto value = key->second.find(valueName);
    if (value == key->second.end())
        return std::nullopt;
    return value->second;
}

void femplt::MemoryRegistry::SetValue(const std::string& keyPath, const std::string& valueName,
                                      const std::string& value) {
    // operator[] creates missing entries; for a name differing only in case, the first spelling
    // stays and the value is replaced.
    m_keys[keyPath][valueName] = value;
}
