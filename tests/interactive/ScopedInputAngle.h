#pragma once

#include "platform/hostui/CInputAngleSettings.h"

namespace femplt {

// Sets the host's input angle for the lifetime of the object and restores
// the previous one afterwards, so that tests do not leak it into each other.
class ScopedInputAngle {
public:
    explicit ScopedInputAngle(double radians) : m_previous(CInputAngleSettings::GetSystemAngle()) {
        CInputAngleSettings::SetSystemAngle(radians);
    }
    ~ScopedInputAngle() { CInputAngleSettings::SetSystemAngle(m_previous); }
    ScopedInputAngle(const ScopedInputAngle&) = delete;
    ScopedInputAngle& operator=(const ScopedInputAngle&) = delete;

private:
    double m_previous;
};

} // namespace femplt
