#include "kdplt/BoundaryLoops.h"

#include "kdplt/SolverFailure.h"
#include "platform/hostui/SolverErrorTexts.h"

#include <cmath>
#include <map>
#include <numbers>
#include <string>

namespace femplt::kdplt {

std::vector<std::vector<int>> TraceBoundaryLoops(const VertexPool& pool,
                                                 const std::vector<std::pair<int, int>>& edges) {
    std::map<int, std::vector<int>> outgoing; // vertex -> edge targets
    for (const auto& [from, to] : edges)
        outgoing[from].push_back(to);
    auto direction = [&](int from, int to) {
        const PlanePoint d = pool[to] - pool[from];
        return std::atan2(d.y, d.x);
    };
    std::vector<std::vector<int>> loops;
    for (auto& [start, targets] : outgoing) {
        while (!targets.empty()) {
            std::vector<int> loop{start};
            int previous = start;
            int current = targets.back();
            targets.pop_back();
            while (current != start) {
                loop.push_back(current);
                const auto found = outgoing.find(current);
                if (found == outgoing.end() || found->second.empty())
                    throw SolverFailure(kSolverErrorMeshingFailed,
                                        "the slab boundary does not close at (" +
                                            std::to_string(pool[current].x) + ", " +
                                            std::to_string(pool[current].y) + ")");
                std::vector<int>& next = found->second;
                const double back = direction(current, previous);
                std::size_t best = 0;
                double bestTurn = 10.0;
                for (std::size_t i = 0; i < next.size(); ++i) {
                    double turn = back - direction(current, next[i]);
                    while (turn <= 0.0)
                        turn += 2.0 * std::numbers::pi;
                    if (turn < bestTurn) {
                        bestTurn = turn;
                        best = i;
                    }
                }
                previous = current;
                current = next[best];
                next.erase(next.begin() + static_cast<std::ptrdiff_t>(best));
            }
            loops.push_back(std::move(loop));
        }
    }
    return loops;
}

} // namespace femplt::kdplt
