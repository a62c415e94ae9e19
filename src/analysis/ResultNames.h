#pragma once

#include <string>

class CKTA_DatabaseDescriptor;

namespace femplt {

// The base of the result names holds at most this many characters.
inline constexpr std::size_t kResultBaseLimit = 256;

struct ResultNames {
    std::string results; // ends in ".asf"
    std::string errors;  // ends in ".aer"
};

// The names under which the solver stores a slab's results: the drawing's
// name (without its directory for a free file, without ".ndw"), "_" and the
// slab's name, every character that a file name cannot hold made "_"; a file
// of a project puts the host's drawing text and its file number in front.
// `descriptor` may be null (a drawing the host does not know).
ResultNames DeriveResultNames(const CKTA_DatabaseDescriptor* descriptor,
                              const std::string& slabName);

} // namespace femplt
