// The waypoint kinds that route records carry (HsiWaypoint::kKind) and the
// altitude-constraint kinds, shared by the ND and the flight-management
// library. The values are part of the host contract.
#pragma once

enum waypoint_type : int {
    SID_WAYPOINT = 0,
    HOLD_WAYPOINT = 1,
    STAR_WAYPOINT = 2,
    FIRST_WAYPOINT = 3,
    DISCONTINUITY_WAYPOINT = 4,
    END_WAYPOINT = 5,
    STANDARD_WAYPOINT = 6,
    ROUTE_END_WAYPOINT = 7,
    RUNWAY_WAYPOINT = 8,
    TEMP_WAYPOINT = 9,
    END_RWY_WAYPOINT = 10,
    TEMP_SID_WAYPOINT = 11,
    TEMP_STAR_WAYPOINT = 12,
    TOD_WAYPOINT = 13,
    TOC_WAYPOINT = 14,
    ILS_WAYPOINT = 15,
    STEP_UP_WAYPOINT = 16,
    STEP_DOWN_WAYPOINT = 17,
    TEMP_HOLD_WAYPOINT = 18,
    DATABASE_HOLD_WAYPOINT = 19,
    TEMP_DECEL_WAYPOINT = 20,
    DECEL_WAYPOINT = 21,
    HOLD_FIX_WAYPOINT = 22,
    CROSSING_WAYPOINT = 23,
    SPEED_DECEL_WAYPOINT = 24,
    ACCEL_WAYPOINT = 25,
    ALTERNATE_WAYPOINT = 26,
    ALTERNATE_ORIGIN_WAYPOINT = 27,
    PPOS_WAYPOINT = 28,
    ETP_WAYPOINT = 29,
    ALTERNATE_ROUTE_WAYPOINT = 30,
    LIMIT_WAYPOINT = 31,
    V2_WAYPOINT = 32,
    APPROACH_DECEL_WAYPOINT = 33,
    COMPUTED_WAYPOINT = 34,
    SEC_STAR_WAYPOINT = 35,
    SEC_WAYPOINT = 36,
    SEC_END_WAYPOINT = 37,
    SEC_HOLD_WAYPOINT = 38,
    SEC_PSEUDO_WAYPOINT = 39,
    SEC_RUNWAY_WAYPOINT = 40,
    TEMP_PPOS_WAYPOINT = 41,
    MAPP_WAYPOINT = 42,
    MAPP_HOLD_WAYPOINT = 43,
    MAPP_FIX_WAYPOINT = 44,
    ALTERNATE_END_WAYPOINT = 45,
    TEMP_ALTERNATE_WAYPOINT = 46,
    TEMP_DESTINATION_WAYPOINT = 47,

    // The flight-management library's own names where they differ (same values).
    DISC_WAYPOINT = DISCONTINUITY_WAYPOINT,
    END_OF_ROUTE_WAYPOINT = ROUTE_END_WAYPOINT,
    TEMPORAY_WAYPOINT = TEMP_WAYPOINT,
    ILS_INCPT_WAYPOINT = ILS_WAYPOINT,
    STEP_CLIMB_WAYPOINT = STEP_UP_WAYPOINT,
    STEP_DESCENT_WAYPOINT = STEP_DOWN_WAYPOINT,
    DATABASE_HOLD_WYPT = DATABASE_HOLD_WAYPOINT,
    TEMP_DECCEL_WAYPOINT = TEMP_DECEL_WAYPOINT,
    DECCEL_WAYPOINT = DECEL_WAYPOINT,
    XING_WAYPOINT = CROSSING_WAYPOINT,
    DES_DECCEL_WAYPOINT = SPEED_DECEL_WAYPOINT,
    CLB_ACCELL_WAYPOINT = ACCEL_WAYPOINT,
    ALTN_ORIGIN_WAYPOINT = ALTERNATE_ORIGIN_WAYPOINT,
    PRESENT_POS_WAYPOINT = PPOS_WAYPOINT,
    SPEED_LIMIT_WAYPOINT = LIMIT_WAYPOINT,
    ILS_DECEL_WAYPOINT = APPROACH_DECEL_WAYPOINT,
    END_OF_ALTN_RTE_WPT = ALTERNATE_END_WAYPOINT,
};

constexpr int kWaypointTypeCount = 48;

// The short text of each kind, by value.
inline constexpr const char* kWaypointTypeTexts[kWaypointTypeCount] = {
    "SID",     "HOLD",    "STAR",    "FIRST",   "DISC",     "END",       "STND",      "RTE_END",
    "RNWY",    "TMP",     "RNWYEND", "TMPSID",  "TMPSTAR",  "TOD",       "TOCT",      "ILS",
    "STEPUP",  "STEPDN",  "TMPHLD",  "DBHLD",   "TMPDECL",  "DECEL",     "HOLDFIX",   "XING",
    "DECEL",   "ACCEL",   "ALTN",    "ALTN_O",  "PPOS",     "ETP",       "ALTNRTE",   "LIM",
    "V2",      "APP_D",   "CMPTED",  "SECSTAR", "SECWPT",   "SECEND",    "SECHOLD",   "SECPSD",
    "SECRWY",  "TMPPPOS", "MAPPWPT", "MAPPHOLD", "MAPPFIX", "ALTN_END",  "TEMP_ALTN", "TEMP_DEST",
};

// The short text of a kind; empty for a value outside 0..47.
constexpr const char* WaypointTypeText(int kind)
{
    return kind >= 0 && kind < kWaypointTypeCount ? kWaypointTypeTexts[kind] : "";
}

// The hold kinds, whose records carry two hold turns in their kind area.
constexpr bool IsHoldKind(int kind)
{
    return kind == HOLD_WAYPOINT || kind == TEMP_HOLD_WAYPOINT || kind == DATABASE_HOLD_WAYPOINT ||
           kind == SEC_HOLD_WAYPOINT || kind == MAPP_HOLD_WAYPOINT;
}

// The runway kinds, whose records carry the two runway ends.
constexpr bool IsRunwayKind(int kind)
{
    return kind == RUNWAY_WAYPOINT || kind == END_RWY_WAYPOINT || kind == SEC_RUNWAY_WAYPOINT;
}

// The temporary kinds, drawn as the temporary flight plan.
constexpr bool IsTemporaryKind(int kind)
{
    return kind == TEMP_WAYPOINT || kind == TEMP_SID_WAYPOINT || kind == TEMP_STAR_WAYPOINT ||
           kind == TEMP_HOLD_WAYPOINT || kind == TEMP_ALTERNATE_WAYPOINT;
}

// The secondary flight plan's kinds.
constexpr bool IsSecondaryKind(int kind)
{
    return kind >= SEC_STAR_WAYPOINT && kind <= SEC_RUNWAY_WAYPOINT;
}

// Altitude-constraint kinds of a waypoint.
enum wpt_alt_constraint : int {
    ABOVE_ALT = 2,
    AT_ALT = 3,
    BELOW_ALT = 4,
    NO_CSTR = 5,
    CSTR_UNABLE = 6,
    CSTR_IGNORE = 7,
    SPD_ABOVE_ALT = 8,
    SPD_AT_ALT = 9,
    SPD_BELOW_ALT = 10,
    SPD_CSTR = 11,
};

// The phase of flight a waypoint belongs to.
enum waypoint_pof : int {
    POF_TAKEOFF = 0,
    POF_RUNWAY = 1,
    POF_CLIMB = 2,
    POF_CRUISE = 3,
    POF_DESCENT = 4,
    POF_APPROACH = 5,
    POF_NONE = 6,
    POF_CLIMB_LEVEL = 7,
    POF_DESCENT_LEVEL = 8,
};
