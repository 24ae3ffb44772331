// Latitude bands shared by the fix and navaid tables: eight bands, north to
// south, split at 50, 30, 10, 0, -10, -30 and -50 degrees.
#pragma once

constexpr int LatitudeBandCount = 8;

// A latitude on a threshold belongs to the band south of it; NaN to the last band.
int LatitudeBandOf(double lat);

// lastAbove[k]: index of the last entry of a latitude-sorted table that lies
// north of threshold k, -1 when there is none.
template <class Record>
void LastEntryNorthOfThresholds(const Record* table, int count, int (&lastAbove)[LatitudeBandCount - 1])
{
    for (int& last : lastAbove)
        last = -1;
    for (int i = 0; i < count; ++i) {
        for (int k = LatitudeBandOf(table[i].latitude); k < LatitudeBandCount - 1; ++k)
            lastAbove[k] = i;
    }
}
