#include "panels/PanelManager.h"

#include "platform/DeviceContext.h"

namespace {

const PanelEntry kNoEntry{};

}  // namespace

CPanelManager::CPanelManager(int panelCount) : panelCount_(panelCount)
{
    for (int& slot : visible_)
        slot = -1;
}

void CPanelManager::Tick(int left, int top, int right, int bottom, MouseRecord* mouse)
{
    mouse_ = mouse;

    if (cursor_ == 0 && panelCount_ < kMaxPanels) {
        const ViewRect view{left, top, right, bottom};
        for (int i = 0; i < panelCount_; ++i)
            visible_[i] = -1;
        int count = 0;
        for (int id = 0; id < panelCount_; ++id) {
            if (Intersects(table_[id], view))
                visible_[count++] = id;
        }
        viewLeft_ = left;
        viewTop_ = top;
        visibleCount_ = count;
    }

    // The slot after the last visible one holds -1: that tick updates nothing.
    UpdatePanel(GetVisible(cursor_));

    if (cursor_ < visibleCount_)
        ++cursor_;
    else
        cursor_ = 0;

    if (!firstTickDone_) {
        firstTickDone_ = 1;
        UpdateAll();
    }
}

void CPanelManager::Draw(DeviceContext* dc)
{
    for (int slot = 0; slot < visibleCount_ && slot < kMaxPanels; ++slot)
        DrawPanel(visible_[slot], dc);
}

void CPanelManager::UpdatePanel(int) {}

void CPanelManager::DrawPanel(int, DeviceContext*) {}

void CPanelManager::RefreshAll() {}

void CPanelManager::UpdateAll()
{
    for (int id = 0; id < panelCount_; ++id)
        UpdatePanel(id);
}

int CPanelManager::PanelAt(const MouseRecord& click) const
{
    if (panelCount_ >= kMaxPanels)
        return -1;
    for (int i = 0; i < panelCount_; ++i) {
        const PanelEntry& e = table_[i];
        if (i != 0 && click.x >= e.x && click.x <= e.x + e.width && click.y >= e.y && click.y <= e.y + e.height)
            return i;
    }
    return -1;
}

bool CPanelManager::Intersects(const PanelEntry& entry, const ViewRect& rect)
{
    return entry.x <= rect.right && entry.x + entry.width >= rect.left && entry.y + entry.height >= rect.top &&
           entry.y <= rect.bottom;
}

ViewPoint CPanelManager::GetPanelOrigin(int n) const
{
    // The table has kMaxPanels entries: n = kMaxPanels would read past it.
    if (n >= 0 && n < kMaxPanels && n <= panelCount_)
        return {table_[n].x, table_[n].y};
    return {0, 0};
}

void CPanelManager::DrawPanelFrame(int a, int b, DeviceContext* dc)
{
    if (a != b || !drawFrames_ || dc == nullptr || b < 0 || b >= kMaxPanels)
        return;
    const PanelEntry& e = table_[b];
    dc->FrameRect({e.x, e.y, e.x + e.width, e.y + e.height}, BrushDesc::Solid(RGB(211, 14, 211)));
}

const PanelEntry& CPanelManager::GetEntry(int id) const
{
    if (id < 0 || id >= kMaxPanels)
        return kNoEntry;
    return table_[id];
}

int CPanelManager::GetVisible(int slot) const
{
    if (slot < 0 || slot >= kMaxPanels)
        return -1;
    return visible_[slot];
}
