#include "femplt/AnalysisRun.h"

#include "femplt/CommandErrors.h"
#include "femplt/RunProgress.h"
#include "platform/framework/CException.h"
#include "platform/kta/CKTA_Exceptions.h"
#include "platform/kta/CKTA_Service_BasisMacroPlacement.h"

namespace femplt {

namespace {

// The host names the slab its FEM command works on; the results import links to it.
class CurrentFemSlab {
public:
    explicit CurrentFemSlab(const CKTA_UUID& slab) {
        CKTA_Service_BasisMacroPlacement::SetCurrentFemSlab(slab);
    }
    ~CurrentFemSlab() { CKTA_Service_BasisMacroPlacement::SetCurrentFemSlab({}); }
    CurrentFemSlab(const CurrentFemSlab&) = delete;
    CurrentFemSlab& operator=(const CurrentFemSlab&) = delete;
};

} // namespace

AnalysisRun::AnalysisRun(const std::string& drawing, const std::optional<std::string>& slab)
    : m_session(drawing), m_contents(ReadDrawingContents(m_session.Database())),
      m_slab(&SelectSlab(m_contents, slab)) {
    RegisterWithModel(m_contents.settings.registrations, m_model);
}

void AnalysisRun::Apply(const MeshSettings& settings) {
    m_model.FemSizeMax = settings.maxSize;
    m_model.FemSizeMin = settings.minSize;
    m_model.TypeOfNet = settings.typeOfNet;
    m_model.Colour = settings.colour;
}

std::string AnalysisRun::SlabName() const {
    return "slab \"" + m_slab->slab->name + "\"";
}

int AnalysisRun::Run(bool resultsRun, CKTA_UUID& mesh, const std::string& label) {
    CKTA_UUID slab = m_slab->placement->GetKTA_UUID();
    const CurrentFemSlab current(slab);
    const RunProgress progress(label);
    try {
        return m_model.ExportInKTA(resultsRun, slab, mesh);
    } catch (const CKTA_AppException& e) {
        throw CommandFailure("the run of " + SlabName() + " failed: " + e.GetMessage());
    } catch (const CException& e) {
        throw CommandFailure("the run of " + SlabName() + " failed: " + e.GetErrorMessage());
    }
}

} // namespace femplt
