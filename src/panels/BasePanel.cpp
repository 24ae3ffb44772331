#include "panels/BasePanel.h"

#include "foundation/ConfigControl.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "shm/PanelBlocks.h"

namespace {

const char* const kRevisionHeader = "%Z% CockpitPanels QNP0019 BasePanel.h $Revision: 1.1 $";
const char* const kRevisionSource = "%Z% CockpitPanels QNP0019 BasePanel.cpp $Revision: 1.1 $";
const char* const kNotSetUp = "Not Set Up";

}  // namespace

GenericSimBlock* CBasePanel::genericSim_ = nullptr;

CBasePanel::CBasePanel()
{
    SafeStrCopy(names_[0], kNotSetUp, kNameSize);
    SafeStrCopy(names_[1], kNotSetUp, kNameSize);
    genericSim_ = nullptr;
}

CBasePanel::CBasePanel(const char* headerRevision, const char* sourceRevision)
{
    SafeStrCopy(names_[0], headerRevision ? headerRevision : kNotSetUp, kNameSize);
    SafeStrCopy(names_[1], sourceRevision ? sourceRevision : kNotSetUp, kNameSize);
}

void CBasePanel::RegisterRevisions()
{
    ReportRevisionString(names_[0]);
    ReportRevisionString(names_[1]);
    static bool registered = false;
    ReportRevisionsOnce(registered, nullptr, {kRevisionHeader, kRevisionSource});
}

void CBasePanel::ProcessMouse(MouseRecord*) {}

void CBasePanel::UpdateLights() {}

void CBasePanel::Reset() {}

void CBasePanel::SetAircraftFit(int fit)
{
    aircraftFit_ = fit;
}

bool CBasePanel::SelectAircraftFit()
{
    return false;
}

void CBasePanel::SetSharedMemory(GenericSimBlock* block)
{
    genericSim_ = block;
}

unsigned char* CBasePanel::SharedBytes()
{
    return reinterpret_cast<unsigned char*>(genericSim_);
}

bool CBasePanel::PointAtFitBlocks(std::size_t output, std::size_t input, unsigned char*& outputAt,
                                  unsigned char*& inputAt, unsigned char& secondSet) const
{
    unsigned char* block = SharedBytes();
    PanelBlockPlace place;
    if (block == nullptr || !PanelBlocksForFit(aircraftFit_, output, input, place))
        return false;
    outputAt = block + place.output;
    inputAt = block + place.input;
    secondSet = place.secondSet ? 1 : 0;
    return true;
}

bool CBasePanel::PlaceOnSharedBlocks(int originY, int originX, const char* noSharedMemory, const char* wrongFit)
{
    originX_ = originX;
    originY_ = originY;
    if (SharedBytes() == nullptr)
        return Failed(noSharedMemory);
    if (!SelectAircraftFit())
        return Failed(wrongFit);
    return true;
}

bool CBasePanel::ItemFailed(QN_ErrorReport& item)
{
    return Failed(item.GetErrorText());
}

bool CBasePanel::RefreshLightsOnly()
{
    if (!lightsOnly_)
        return false;
    UpdateLights();
    return true;
}

bool CBasePanel::Failed(const char* text)
{
    SetErrorText(text);
    return false;
}

void CBasePanel::SetLightsOnly(bool lightsOnly)
{
    lightsOnly_ = lightsOnly ? 1 : 0;
}

void CBasePanel::SetScale(double scale)
{
    scale_ = Limit(0.1, scale, 5.0);
}

void CBasePanel::SetRect(const ViewRect& rect)
{
    hitRect_ = rect;
}

bool CBasePanel::Contains(int x, int y) const
{
    return hitRect_.left <= x && x <= hitRect_.right && hitRect_.top <= y && y <= hitRect_.bottom;
}
