/*
 * Keeps the input angle in one process-wide variable, zero until set.
 */
#include "platform/hostui/CInputAngleSettings.h"

namespace {
double systemAngle = 0.0;
}

double CInputAngleSettings::GetSystemAngle() {
    return systemAngle;
}

void CInputAngleSettings::SetSystemAngle(double radians) {
    systemAngle = radians;
}
