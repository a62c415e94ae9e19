#pragma once

#include "femplt/DxfOutlines.h"

#include <string>
#include <vector>

// A small ASCII DXF writer (release 12: no handles, no classes, no objects), enough for
// a plan on layers: polylines, lines and texts. Any CAD program reads R12; dxflib's own
// writer needs a full R2000 table set for the same.
namespace femplt {

enum class DxfTextAnchor { BaseLeft, BaseCentre, BaseRight, MiddleLeft, MiddleCentre };

class DxfWriter {
public:
    // Layers are declared before use; `colour` is an AutoCAD colour index (1 red, 7 white).
    void Layer(const std::string& name, int colour);
    void Polyline(const std::string& layer, const std::vector<DxfPoint>& points, bool closed);
    void Line(const std::string& layer, DxfPoint a, DxfPoint b);
    // `text` in UTF-8; written in Windows-1252 ($DWGCODEPAGE ANSI_1252), characters it
    // lacks as '?'.
    void Text(const std::string& layer, DxfPoint at, double height, const std::string& text,
              double degrees, DxfTextAnchor anchor);

    // The whole file, in mm ($INSUNITS 4).
    std::string Finish() const;

private:
    void Pair(int code, const std::string& value);
    void Pair(int code, double value);
    void Point(int code, DxfPoint point);
    void Extend(DxfPoint point);

    struct LayerEntry {
        std::string name;
        int colour;
    };
    std::vector<LayerEntry> m_layers;
    std::string m_entities;
    bool m_any = false;
    DxfPoint m_min, m_max;
};

} // namespace femplt
