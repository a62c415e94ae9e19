#pragma once

#include "platform/stdgeo/CStdPoint3D.h"

#include <cstdio>
#include <vector>

namespace femplt {

// What the solver's error files ("mesh.mer", "*.aer") hold:
//   any word (ignored)
//   <ErrorCodes> code code ... </ErrorCodes>
//   <Points> x y  x y ... </Points>     (mesh error file, after code 3)
// Tokens are separated by any white space. A file that does not follow the
// grammar yields what was read up to that point.
struct ErrorFileContent {
    std::vector<int> codes;          // in file order, 0 included
    std::vector<CStdPoint3D> points; // x and y as read, z 0
};

// Codes are the tokens' leading integers (0 for none). With pointList the list
// of error points is read when code 3 was among the codes.
ErrorFileContent ReadErrorFile(FILE* file, bool pointList);

// The code that announces the point list of the mesh error file.
inline constexpr int kErrorCodeWithPoints = 3;

} // namespace femplt
