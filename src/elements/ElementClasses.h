#pragma once

#include "platform/framework/CObject.h"

#include <array>
#include <cstddef>

namespace femplt {

inline constexpr std::size_t kElementClassCount = 17;

// The run-time class records of all element classes, slab first.
//
// Each class registers itself for CRuntimeClass::FromName from a static
// initialiser in its own object file, but a static library only links the
// object files something refers to. Calling this once (a tool at start-up,
// a test) refers to every class, so lookup by name finds them all.
const std::array<CRuntimeClass*, kElementClassCount>& ElementClasses();

} // namespace femplt
