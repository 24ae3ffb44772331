// The runway and procedure choices of the DEPARTURE and ARRIVAL pages: a
// selection block of four items per kind, chosen first as temporary, then
// confirmed with the names active in the flight plan.
#include "fmgs/mcdu/base/CMcduBasePage.h"

#include <cstring>

using fmgs::ProcedureSelectionBlock;
using fmgs::ProcedureSelectionItem;

namespace {

const char* const kRevisionSource =
    "%Z% QN-P-00001-02 QN-P-0001-02-7310:04 McduBasePageProcedures.cpp $Revision: 1.1 $";

constexpr int kItems = CMcduBasePage::kProcedureItems;
constexpr int kNameLength = CMcduBasePage::kProcedureNameLength;
constexpr int kActiveNameSize = 27;
constexpr int kActiveNameOffset = 2;  // each active name starts two bytes into its slot

// Levels in storage order: runway, then 3, 1 and 4.
constexpr std::int32_t kLevels[kItems] = {0, 3, 1, 4};

// Where each item's name lies in a procedure record (valid byte first). The
// departure record ends before the name of the second item, which then
// stays empty.
constexpr int kRecordNameOffset[kItems] = {1, 29, 8, 22};

static_assert(sizeof(ProcedureSelectionItem::name) > kNameLength);
static_assert(sizeof(RoutePageInterface::arrivalActiveNames[0]) == kActiveNameSize);
static_assert(CMcduBasePage::kDepartureRecordSize == 1 + 4 * kNameLength);
static_assert(CMcduBasePage::kArrivalRecordSize == 1 + 5 * kNameLength);

// Copies at most 7 characters of text, up to size bytes read; the rest of
// the field is zeroed.
void StoreName(ProcedureSelectionItem& item, const char* text, int size)
{
    std::memset(item.name, 0, sizeof item.name);
    if (text == nullptr)
        return;
    const int limit = size < kNameLength ? size : kNameLength;
    for (int i = 0; i < limit && text[i] != 0; ++i)
        item.name[i] = text[i];
}

// The text without its spaces, read up to size bytes.
void Squeeze(char* out, int outSize, const char* text, int size)
{
    int n = 0;
    if (text != nullptr) {
        for (int i = 0; i < size && text[i] != 0 && n < outSize - 1; ++i) {
            if (text[i] != ' ')
                out[n++] = text[i];
        }
    }
    out[n] = 0;
}

// Whether the item's name equals the name as it would be stored (its first
// 7 characters), spaces ignored.
bool SameName(const ProcedureSelectionItem& item, const char* name)
{
    char stored[kNameLength + 1];
    char wanted[kNameLength + 1];
    Squeeze(stored, sizeof stored, item.name, kNameLength);
    Squeeze(wanted, sizeof wanted, name, kNameLength);
    return std::strcmp(stored, wanted) == 0;
}

void EmptyItem(ProcedureSelectionItem& item)
{
    item.temporary = 0;
    item.selected = 0;
    std::memset(item.name, 0, sizeof item.name);
}

bool ValidItem(int item)
{
    return item >= 0 && item < kItems;
}

}  // namespace

const char* CMcduBasePage::GetProceduresRevision()
{
    return kRevisionSource;
}

bool CMcduBasePage::SelectProcedureBlock(int kind)
{
    // A refused kind leaves no block behind, so nothing acts on a stale one.
    procedureBlock = nullptr;
    procedureActiveNames = nullptr;
    if (fmcBlock == nullptr)
        return false;
    switch (kind) {
    case 0:
        procedureBlock = &fmcBlock->arrivalSelection;
        procedureActiveNames = fmcBlock->arrivalActiveNames;
        return true;
    case 1:
        procedureBlock = &fmcBlock->departureSelection;
        procedureActiveNames = fmcBlock->departureActiveNames;
        return true;
    case 2:
        procedureBlock = &fmcBlock->thirdSelection;
        procedureActiveNames = fmcBlock->thirdActiveNames;
        return true;
    default:
        return false;
    }
}

bool CMcduBasePage::ResetProcedureSelection(int kind)
{
    if (!SelectProcedureBlock(kind))
        return false;
    std::memset(procedureBlock, 0, sizeof *procedureBlock);
    for (int i = 0; i < kItems; ++i)
        procedureBlock->items[i].level = kLevels[i];
    return true;
}

bool CMcduBasePage::ClearProcedureItem(int kind, int item)
{
    if (!ValidItem(item) || !SelectProcedureBlock(kind))
        return false;
    EmptyItem(procedureBlock->items[item]);
    return true;
}

bool CMcduBasePage::ClearProcedureItem0(int kind)
{
    return ClearProcedureItem(kind, 0);
}

bool CMcduBasePage::ClearProcedureItem1(int kind)
{
    return ClearProcedureItem(kind, 1);
}

bool CMcduBasePage::ClearProcedureItem2(int kind)
{
    return ClearProcedureItem(kind, 2);
}

bool CMcduBasePage::ClearProcedureItem3(int kind)
{
    return ClearProcedureItem(kind, 3);
}

bool CMcduBasePage::SetProcedureItemName(bool confirm, int item, const char* name)
{
    if (procedureBlock == nullptr || !ValidItem(item))
        return false;
    ProcedureSelectionItem& entry = procedureBlock->items[item];
    if (confirm && entry.temporary == 0)
        return false;
    entry.temporary = 0;
    entry.selected = confirm ? 1 : 0;
    StoreName(entry, name, kNameLength);
    return true;
}

bool CMcduBasePage::SelectProcedureItem(int kind, int item, const char* name)
{
    if (!ValidItem(item) || !SelectProcedureBlock(kind))
        return false;
    ProcedureSelectionItem* items = procedureBlock->items;
    if (SameName(items[item], name))
        return true;
    // The items that depend on the chosen one, by its level; the block's
    // levels are data, so an unknown level clears nothing.
    switch (items[item].level) {
    case 0:
        EmptyItem(items[2]);
        EmptyItem(items[1]);
        EmptyItem(items[3]);
        break;
    case 1:
    case 3:
        EmptyItem(items[1]);
        EmptyItem(items[3]);
        break;
    default:
        break;
    }
    SetProcedureItemName(false, item, name);
    items[item].temporary = 1;
    return true;
}

bool CMcduBasePage::CopyActiveProcedures(int kind)
{
    if (!SelectProcedureBlock(kind))
        return false;
    for (const int item : {2, 1, 0, 3})
        SetProcedureItemName(true, item, procedureActiveNames[item] + kActiveNameOffset);
    return true;
}

bool CMcduBasePage::SetProcedureSelection(int kind, const unsigned char* record, int size)
{
    if (record == nullptr || size < 1 || !SelectProcedureBlock(kind))
        return false;
    if (record[0] == 0)
        return false;
    for (int i = 0; i < kItems; ++i) {
        ProcedureSelectionItem& entry = procedureBlock->items[i];
        const int offset = kRecordNameOffset[i];
        const int room = size - offset;
        StoreName(entry, room > 0 ? reinterpret_cast<const char*>(record + offset) : nullptr, room);
        entry.selected = 1;
        entry.temporary = 0;
    }
    return true;
}

bool CMcduBasePage::IsProcedureItemSelected(int item, const char* name) const
{
    if (procedureBlock == nullptr || !ValidItem(item))
        return false;
    const ProcedureSelectionItem& entry = procedureBlock->items[item];
    return entry.selected != 0 && SameName(entry, name);
}

std::uint8_t CMcduBasePage::ProcedureItemColour(int item) const
{
    if (procedureBlock == nullptr || !ValidItem(item))
        return kMcduEntry;
    const ProcedureSelectionItem& entry = procedureBlock->items[item];
    if (entry.selected != 0)
        return kMcduComputedData;
    if (entry.temporary != 0)
        return kMcduTemporary;
    return kMcduEntry;
}

bool CMcduBasePage::ShowProcedureItem(int position, int item)
{
    if (procedureBlock == nullptr || !ValidItem(item))
        return false;
    const ProcedureSelectionItem& entry = procedureBlock->items[item];
    const int length = static_cast<int>(strnlen(entry.name, sizeof entry.name));
    int column = 23;
    switch (position) {
    case 100:
        column = 0;
        break;
    case 101:
        column = 11;
        break;
    case 103:
        column = 9;
        break;
    case 102:
    case 104:
        column = length == 0 ? 19 : 24 - length;
        break;
    default:
        break;
    }
    McduTextItem text{};
    const bool chosen = entry.temporary != 0 || entry.selected != 0;
    // The name field may fill its width without a terminator.
    std::memcpy(text.text, chosen ? entry.name : "----", static_cast<std::size_t>(chosen ? length : 4));
    text.colour = ProcedureItemColour(item);
    text.largeFont = 1;
    text.row = 0;
    text.column = column;
    text.dashesWhenEmpty = 1;
    return SendText(text);
}

bool CMcduBasePage::ShowEndLine(int row)
{
    return SendText(MakeMcduText("END", row, 11, kMcduTitlePrompt));
}

void CMcduBasePage::ClearLinkFlags()
{
    for (int key = 1; key <= 12; ++key)
        lskEnabled[key] = 0;
}
