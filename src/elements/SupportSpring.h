#pragma once

#include <optional>

namespace femplt {

// Support-condition codes of the springs of columns and walls.
enum SupportCondition {
    kSupportRigid = 0,
    kSupportElasticComputed = 1,
    kSupportElasticGiven = 2,
    kSupportFree = 3,
};

// Spring value that stands for a rigid support everywhere it is used.
inline constexpr double kRigidSpring = -1.0;

// The spring value a support-condition code gives. `computed` is the stiffness
// from section and material, absent for springs without a computed form; any
// code without a rule keeps the current value.
double SpringValueForCode(int code, double current, std::optional<double> computed);

// Any negative spring value means rigid.
double RigidWhenNegative(double value);

} // namespace femplt
