#include "elements/SupportSpring.h"

#include <cmath>

namespace femplt {

double SpringValueForCode(int code, double current, std::optional<double> computed) {
    switch (code) {
    case kSupportRigid:
        return kRigidSpring;
    case kSupportElasticComputed:
        if (!computed) {
            return current;
        }
        // A support of zero length is infinitely stiff, i.e. rigid; letting
        // inf or NaN through would reach the solver file as text.
        return std::isfinite(*computed) ? *computed : kRigidSpring;
    case kSupportFree:
        return 0.0;
    default:
        return current;
    }
}

double RigidWhenNegative(double value) {
    return value < 0.0 ? kRigidSpring : value;
}

} // namespace femplt
