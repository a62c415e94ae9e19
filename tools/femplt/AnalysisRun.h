#pragma once

#include "analysis/Mesh.h"
#include "femplt/Commands.h"
#include "femplt/DrawingContents.h"
#include "femplt/DrawingSession.h"

#include <optional>
#include <string>

namespace femplt {

// A drawing opened for an analysis run of one of its slabs, with the model the run
// uses: the load cases and materials of the drawing registered, as the host does
// before every run.
class AnalysisRun {
public:
    AnalysisRun(const std::string& drawing, const std::optional<std::string>& slab);

    const CKTA_SmartPtr<CKTA_Database>& Database() const { return m_session.Database(); }
    const PlacedElement& Slab() const { return *m_slab; }
    // The drawing as it was when the run was set up.
    const DrawingContents& Contents() const { return m_contents; }
    std::string SlabName() const; // "slab \"A\""
    Tarsel_FemPlatte_KTA_Mesh& Model() { return m_model; }
    // The mesh settings, as the host's dialog sets them on the model.
    void Apply(const MeshSettings& settings);

    // The library's run (ExportInKTA) of the slab, with progress on a terminal. Host
    // and framework failures become CommandFailure. Returns the run's result.
    int Run(bool resultsRun, CKTA_UUID& mesh, const std::string& label);

private:
    DrawingSession m_session;
    DrawingContents m_contents;
    const PlacedElement* m_slab;
    Tarsel_FemPlatte_KTA_Mesh m_model;
};

} // namespace femplt
