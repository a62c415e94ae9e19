#pragma once

#include "kdplt/PlaneGeometry.h"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace femplt::kdplt {

// Why a run cannot produce its output: the error code for the error file (the codes are
// listed with their texts in platform/hostui/SolverErrorTexts.h), a sentence for stderr and,
// for the points code, the places to mark.
class SolverFailure : public std::runtime_error {
public:
    SolverFailure(int code, const std::string& message, std::vector<PlanePoint> points = {})
        : std::runtime_error(message), m_code(code), m_points(std::move(points)) {}

    int Code() const { return m_code; }
    const std::vector<PlanePoint>& Points() const { return m_points; }

private:
    int m_code;
    std::vector<PlanePoint> m_points;
};

} // namespace femplt::kdplt
