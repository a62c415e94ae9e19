#pragma once

#include "platform/os/Registry.h"

#include <map>
#include <string>

namespace femplt {

// Less-than that ignores ASCII case.
struct CaseInsensitiveLess {
    bool operator()(const std::string& a, const std::string& b) const;
};

// A registry held in memory: the content of a registry file, or a test's fake.
class MemoryRegistry : public Registry {
public:
    using Values = std::map<std::string, std::string, CaseInsensitiveLess>;
    using Keys = std::map<std::string, Values, CaseInsensitiveLess>;

    std::optional<std::string> QueryValue(const std::string& keyPath,
                                          const std::string& valueName) const override;
    void SetValue(const std::string& keyPath, const std::string& valueName,
                  const std::string& value);
    const Keys& AllKeys() const { return m_keys; }

private:
    Keys m_keys;
};

} // namespace femplt
