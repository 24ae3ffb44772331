// The navigation-sensor pages over a zeroed block: IRS records written where
// the host puts them, and the frame helpers of a page without entries.
#pragma once

#include "fmgs/mcdu/base/McduPageFixture.h"
#include "fmgs/mcdu/base/McduKeys.h"
#include "shm/FmsInputBlock.h"

#include <cstring>

struct SensorPageFixture : McduPageFixture {
    // IRS n navigating at a position, with heading, track (deg) and speed (m/s).
    void SetIrs(int n, double latitude, double longitude, float heading = 0.0f, float track = 0.0f,
                float speed = 0.0f)
    {
        FmsIrsFullRecord r{};
        r.latitude = latitude;
        r.longitude = longitude;
        r.trueHeading = heading;
        r.trueTrack = track;
        r.groundSpeed = speed;
        r.positionValid = r.irsValid = r.trackValid = 1;
        Write(n, r);
    }
    void Write(int n, const FmsIrsFullRecord& r)
    {
        auto* block = reinterpret_cast<unsigned char*>(&fmc->fmsInputs);
        std::memcpy(block + kFmsIrsFullRecordOffset + n * kFmsIrsStride, &r, sizeof r);
    }
    FmsIrsFullRecord Read(int n) const
    {
        FmsIrsFullRecord r{};
        std::memcpy(&r, reinterpret_cast<const unsigned char*>(&fmc->fmsInputs) + kFmsIrsFullRecordOffset +
                            n * kFmsIrsStride,
                    sizeof r);
        return r;
    }
    void SetFms(double latitude, double longitude, int time = 0)
    {
        fmc->fmsInputs.presentLatitude = latitude;
        fmc->fmsInputs.presentLongitude = longitude;
        fmc->fmsInputs.timeOfDay = time;
    }

    template <class Page>
    int Enter(Page& p, int id, int previous = McduPageId::kDataIndex1)
    {
        CMcduBasePage::SetPreviousPage(previous);
        return p.Update(McduKey::kNoKey, "", id);
    }
    template <class Page>
    int Frame(Page& p, int id, int key = McduKey::kNoKey)
    {
        CMcduBasePage::SetPreviousPage(id);
        return p.Update(key, "", id);
    }
    // A press after two frames without a key, so both key latches are open.
    template <class Page>
    int Press(Page& p, int id, int key)
    {
        Frame(p, id);
        Frame(p, id);
        return Frame(p, id, key);
    }
};
