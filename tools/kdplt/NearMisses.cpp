#include "kdplt/NearMisses.h"

#include "kdplt/BoxTree.h"

namespace femplt::kdplt {

std::vector<PlanePoint> NearMisses(const VertexPool& pool, const std::vector<Piece>& pieces,
                                   std::size_t most) {
    std::vector<Box> boxes;
    boxes.reserve(pieces.size());
    for (const Piece& piece : pieces)
        boxes.push_back(SegmentBox(pool[piece.from], pool[piece.to], kNearMiss));
    const BoxTree tree(std::move(boxes));

    std::vector<PlanePoint> found;
    std::vector<std::size_t> near;
    for (int vertex = 0; vertex < pool.Size() && found.size() < most; ++vertex) {
        const PlanePoint point = pool[vertex];
        tree.Meeting({point.x, point.y, point.x, point.y}, near);
        for (const std::size_t k : near) {
            const Piece& piece = pieces[k];
            if (piece.from == vertex || piece.to == vertex)
                continue;
            const double distance = DistanceToSegment(pool[piece.from], pool[piece.to], point);
            if (distance > kCoincidence && distance < kNearMiss) {
                found.push_back(point);
                break;
            }
        }
    }
    return found;
}

} // namespace femplt::kdplt
