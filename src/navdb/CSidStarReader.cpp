#include "navdb/CSidStarReader.h"

#include "foundation/ConfigControl.h"
#include "foundation/GeoFunctions.h"
#include "foundation/InputFileClass.h"
#include "foundation/Limit.h"
#include "foundation/TextFunctions.h"
#include "foundation/Units.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

const char* const kRevisionHeader = "%Z% CSidStarReader QN6010:02 CSidStarReader.h $Revision: 1.0 $";
const char* const kRevisionSource = "%Z% CSidStarReader QN6010:01 CSidStarReader.cpp $Revision: 1.0 $";

constexpr int kHeaderFields = 4;

const char* const kTerminators[] = {"IF", "TF", "RF", "CF", "DF", "FA", "FC", "FD", "FM", "CA", "CD", "CI",
                                    "CR", "AF", "VA", "VD", "VI", "VM", "VR", "PI", "HA", "HF", "HM"};

// Splits at every separator into at most max fields, the last keeping the
// rest; empty fields are kept so that the field numbers stay in place.
int SplitFields(char* text, char separator, char** fields, int max)
{
    int n = 0;
    fields[n++] = text;
    for (char* p = text; *p && n < max; ++p) {
        if (*p == separator) {
            *p = 0;
            fields[n++] = p + 1;
        }
    }
    return n;
}

bool ValidLatitude(double value) { return value >= -89.99 && value <= 89.99; }
bool ValidLongitude(double value) { return value >= -179.99 && value <= 179.99; }

bool Move(double latitude, double longitude, double course, double distance, double* outLatitude,
          double* outLongitude)
{
    const GeoPosition start{longitude, latitude};
    GeoPosition out{};
    if (!PositionFromBearingDistance(&start, Normalise360(course), distance, &out))
        return false;
    *outLatitude = out.latitude;
    *outLongitude = out.longitude;
    return true;
}

} // namespace

CSidStarReader::CSidStarReader()
{
    RegisterRevisions();
}

CSidStarReader::~CSidStarReader() = default;

void CSidStarReader::RegisterRevisions()
{
    static bool done = false;
    ReportRevisionsOnce(done, "CSidStarReader", {kRevisionHeader, kRevisionSource});
}

int CSidStarReader::PathTerminatorCode(const char* letters)
{
    if (letters == nullptr)
        return OtherTerminator;
    for (int i = 0; i < OtherTerminator; ++i) {
        if (std::strncmp(letters, kTerminators[i], 2) == 0)
            return i;
    }
    return OtherTerminator;
}

bool CSidStarReader::RunwayMatches(const char* field, const char* wanted)
{
    if (field == nullptr || wanted == nullptr)
        return false;
    if (std::strstr(field, "ALL") || std::strstr(field, "All") || std::strstr(field, "all"))
        return true;
    char digits[7] = {};
    int n = 0;
    char side = 0;
    for (int i = 0; i < 6 && wanted[i]; ++i) {
        const char c = wanted[i];
        if (c >= '0' && c <= '9')
            digits[n++] = c;
        else if ((c == 'C' || c == 'L' || c == 'R') && n >= 2 && side == 0)
            side = c;
    }
    // A designator of fewer than two digits names no runway.
    if (n < 2)
        return false;
    if (strnlen(field, 4) < 4 || field[2] != digits[0] || field[3] != digits[1])
        return false;
    const char fieldSide = field[4];
    if (fieldSide == 'B' || fieldSide == 'b' || side == 0)
        return true;
    return fieldSide == side;
}

const ProcedureLeg* CSidStarReader::GetLeg(int procedure, int leg) const
{
    if (procedure < 0 || procedure >= MaxProcedures || leg < 0 || leg >= MaxLegs)
        return nullptr;
    return &procedures_[procedure].legs[leg];
}

int CSidStarReader::GetLegCount(int procedure) const
{
    if (procedure < 0 || procedure >= MaxProcedures)
        return 0;
    return procedures_[procedure].legCount;
}

void CSidStarReader::CopyHeaders(ProcedureHeader* out, int n) const
{
    if (out == nullptr)
        return;
    n = n < 0 ? 0 : (n > MaxHeaders ? MaxHeaders : n);
    for (int i = 0; i < n; ++i)
        out[i] = headers_[i];
}

bool CSidStarReader::ReadSid(ProcedureRequest& request)
{
    dropPositionless_ = false;
    const int found = ReadFile(request, true);
    if (found < 0)
        return false;
    request.count = found;
    return found > 0;
}

bool CSidStarReader::ReadStar(ProcedureRequest& request)
{
    dropPositionless_ = true;
    const int found = ReadFile(request, true);
    if (found < 0)
        return false;
    request.count = found;
    return found > 0;
}

int CSidStarReader::ReadMapp(ProcedureRequest& request)
{
    dropPositionless_ = true;
    const int found = ReadFile(request, false);
    return found < 0 ? 0 : found;
}

int CSidStarReader::ReadFile(ProcedureRequest& request, bool skipFirstLine)
{
    SafeStrCopy(path_, request.path, sizeof path_);
    InputFileClass file;
    if (!file.OpenNamedFile(path_)) {
        SetErrorText(file.GetErrorText());
        log_.WriteLine(file.GetErrorText());
        return -1;
    }
    if (skipFirstLine)
        file.ReadFromInputFile(line_, LineSize);

    headerCount_ = 0;
    for (ProcedureHeader& header : headers_)
        header = ProcedureHeader{};
    procedureCount_ = 0;
    // A new read starts without the skip marks of the last insertion.
    for (Procedure& procedure : procedures_) {
        for (ProcedureLeg& leg : procedure.legs)
            leg.skip = false;
    }

    const char* airport = request.airport ? request.airport : "";
    const char* runway = request.runway ? request.runway : "";
    while (file.ReadFromInputFile(line_, LineSize)) {
        line_[LineSize - 1] = 0;
        if (!std::strchr(line_, '[') || !std::strchr(line_, ']'))
            continue;
        char* fields[kHeaderFields + 1] = {};
        const int count = SplitFields(line_, '/', fields, kHeaderFields);
        if (count < 3)
            continue;
        if (airport[0] == 0 || !std::strstr(fields[0], airport) || !RunwayMatches(fields[2], runway))
            continue;
        // Further procedures are not read once the table is full.
        if (procedureCount_ >= MaxProcedures)
            continue;

        char name[10] = {};
        ReplaceChar(fields[1], ']', ' ');
        SafeStrCopy(name, fields[1], sizeof name);
        char transition[10] = {};
        if (count > 3) {
            CutAtChar(fields[3], ']');
            RemoveNewline(fields[3]);
            SafeStrCopy(transition, fields[3], sizeof transition);
        }

        FindRunwayReference(airport, runway);
        ReadLegs(file, procedureCount_);

        if (request.entries != nullptr && procedureCount_ < request.max) {
            SafeStrCopy(request.entries[procedureCount_].name, name, sizeof request.entries[0].name);
            SafeStrCopy(request.entries[procedureCount_].transition, transition,
                        sizeof request.entries[0].transition);
        }
        StoreHeader(name, transition, procedureCount_);
        ++procedureCount_;
    }

    if (procedureCount_ == 0) {
        char message[80] = {};
        char airportText[20] = {};
        char runwayText[20] = {};
        SafeStrCopy(airportText, airport, sizeof airportText);
        SafeStrCopy(runwayText, runway, sizeof runwayText);
        SafeFormat(message, sizeof message, "No Sid Found for %s and %s", airportText, runwayText);
        log_.WriteLine(message);
        SetErrorText(message);
    }
    return procedureCount_;
}

void CSidStarReader::FindRunwayReference(const char* airport, const char* runway)
{
    runwayEndLatitude_ = 91.0;
    runwayEndLongitude_ = 181.0;
    runwayFound_ = false;
    char text[15] = {};
    SafeFormat(text, sizeof text, "%s%s", airport, runway);
    const int n = runways_.FindRunways(text);
    if (n < 0 || !runways_.GetRunway(n, &runway_))
        return;
    runwayFound_ = true;
    thresholdMagVar_ = terrain_.GetMagVar(runway_.latitude, runway_.longitude);
    double latitude = 0.0;
    double longitude = 0.0;
    if (Move(runway_.latitude, runway_.longitude, runway_.course, runway_.length, &latitude, &longitude)) {
        runwayEndLatitude_ = latitude;
        runwayEndLongitude_ = longitude;
    }
}

void CSidStarReader::ReadLegs(InputFileClass& file, int procedure)
{
    interceptPending_ = false;
    workingLatitude_ = runwayEndLatitude_;
    workingLongitude_ = runwayEndLongitude_;
    legCount_ = 0;
    procedures_[procedure].legCount = 0;
    while (file.ReadFromInputFile(line_, LineSize)) {
        line_[LineSize - 1] = 0;
        // The blank line after a procedure: "\n", or "\r\n" in a CRLF file.
        if (std::strcspn(line_, "\r\n") == 0)
            break;
        ReadLegLine(line_, procedure);
    }
}

bool CSidStarReader::ReadLegLine(char* line, int procedure)
{
    line[std::strcspn(line, "\r\n")] = 0;
    char* fields[MaxLegFields + 1] = {};
    const int count = SplitFields(line, ',', fields, MaxLegFields);
    if (count < MinLegFields)
        return false;
    // Fields a short line lacks read as empty.
    char empty[1] = {};
    for (int i = count; i <= MaxLegFields; ++i)
        fields[i] = empty;
    RemoveSpaces(fields[3]);
    if (std::strncmp(fields[3], "RW", 2) == 0)
        return false;
    // The table keeps 20 legs; the rest of the procedure is passed over.
    if (legCount_ >= MaxLegs)
        return false;

    const char* altitudeText = fields[17];
    const char* level = std::strstr(altitudeText, "FL");
    lineAltitudeFeet_ = level ? std::atof(level + 2) * 100.0 : std::atof(altitudeText);
    lineLatitude_ = std::atof(fields[4]);
    lineLongitude_ = std::atof(fields[5]);
    const bool latitudeValid = ValidLatitude(lineLatitude_);
    const bool longitudeValid = ValidLongitude(lineLongitude_);
    lineCourse_ = std::atoi(fields[9]);
    // A leg without a position takes the variation where it starts from.
    lineMagVar_ = latitudeValid && longitudeValid ? terrain_.GetMagVar(lineLatitude_, lineLongitude_)
                                                  : terrain_.GetMagVar(workingLatitude_, workingLongitude_);

    if (interceptPending_) {
        if (legCount_ == interceptLeg_ + 1 && latitudeValid && longitudeValid)
            RefineIntercept(procedure, lineLatitude_, lineLongitude_, lineCourse_);
        interceptPending_ = false;
    }

    // Every leg starts clear: nothing of a leg read before stays in its slot.
    ProcedureLeg leg{};
    SafeStrCopy(leg.text1, fields[1], sizeof leg.text1);
    SafeStrCopy(leg.ident, fields[3], sizeof leg.ident);
    SafeStrCopy(leg.text6, fields[6], sizeof leg.text6);
    const int terminator = PathTerminatorCode(fields[7]);

    if (latitudeValid && longitudeValid) {
        leg.latitude = lineLatitude_;
        leg.longitude = lineLongitude_;
    } else if (latitudeValid != longitudeValid || dropPositionless_) {
        return false;
    } else {
        leg.latitude = lineLatitude_;
        leg.longitude = lineLongitude_;
        if (!SynthesizeLeg(leg, terminator, fields))
            return false;
    }

    leg.number = std::atoi(fields[0]);
    leg.value2 = std::atoi(fields[2]);
    leg.value12 = std::atof(fields[12]);
    leg.pathTerminator = terminator;
    leg.turnLetter = fields[8][0];
    leg.turnCode = fields[8][0] == 'L' ? 0 : (fields[8][0] == 'R' ? 1 : 2);
    leg.hold = MatchStrings(fields[7], "HA") || MatchStrings(fields[7], "HF") || MatchStrings(fields[7], "HM");
    if (leg.hold) {
        leg.holdTurnLeft = fields[8][0] == 'L';
        leg.holdCourse = std::atof(fields[9]);
    }
    leg.altitude = lineAltitudeFeet_ * kMetresPerDisplayFoot;
    const char sign = fields[16][0];
    leg.constraint = sign == '+' ? 2 : (sign == '-' ? 4 : (lineAltitudeFeet_ > 0.0 ? 3 : 5));
    if (terminator == CA || terminator == VA) {
        leg.altitudeControl = true;
        leg.altitudeControlValue = std::atoi(fields[17]);
    } else if (terminator == VM) {
        leg.courseControl = true;
        leg.courseControlValue = std::atoi(fields[17]);
        leg.courseControlKind = 2;
    }

    procedures_[procedure].legs[legCount_] = leg;
    ++legCount_;
    procedures_[procedure].legCount = legCount_;
    workingLatitude_ = leg.latitude;
    workingLongitude_ = leg.longitude;
    return true;
}

bool CSidStarReader::SynthesizeLeg(ProcedureLeg& leg, int terminator, char** fields)
{
    switch (terminator) {
    case DF:
        return true;
    case CA:
    case VA: {
        const char* altitude = fields[17];
        for (int i = 0; i < 5 && *altitude == '0'; ++i)
            ++altitude;
        SafeStrCopy(leg.ident, altitude, sizeof leg.ident);
        RemoveSpaces(leg.ident);
        const double course = legCount_ == 0 ? runway_.course : Normalise360(lineCourse_ + lineMagVar_);
        const double distance =
            (lineAltitudeFeet_ - runway_.elevation * kFeetPerMetre) + 0.6 * runway_.length;
        if (!runwayFound_ || !(distance >= 1000.0))
            return false;
        return Move(workingLatitude_, workingLongitude_, course, distance, &leg.latitude, &leg.longitude);
    }
    case CI:
        SafeStrCopy(leg.ident, "INTCPT", sizeof leg.ident);
        if (!Move(workingLatitude_, workingLongitude_, lineCourse_, 1000.0, &leg.latitude, &leg.longitude))
            return false;
        interceptPending_ = true;
        interceptLeg_ = legCount_;
        interceptCourse_ = lineCourse_;
        return true;
    case VM:
        SafeFormat(leg.ident, sizeof leg.ident, "HDG%s", fields[9]);
        RemoveSpaces(leg.ident);
        return Move(workingLatitude_, workingLongitude_, lineCourse_ + lineMagVar_, 5000.0, &leg.latitude,
                    &leg.longitude);
    default:
        return false;
    }
}

void CSidStarReader::RefineIntercept(int procedure, double latitude, double longitude, double course)
{
    const int k = interceptLeg_;
    if (k < 1 || k >= MaxLegs)
        return;
    const double variation = terrain_.GetMagVar(latitude, longitude);
    const double c1 = Normalise360(interceptCourse_ + variation);
    const double c2 = Normalise360(course + variation);
    const ProcedureLeg& start = procedures_[procedure].legs[k - 1];
    ProcedureLeg& intercept = procedures_[procedure].legs[k];
    const GeoPosition from{start.longitude, start.latitude};
    const GeoPosition next{longitude, latitude};
    double distance = 500.0;
    double pLatitude = 0.0;
    double pLongitude = 0.0;
    double reached = 0.0;
    bool converged = false;
    for (int i = 0; i < 10 && !converged; ++i) {
        if (!Move(start.latitude, start.longitude, c1, distance, &pLatitude, &pLongitude))
            break;
        reached = distance;
        const GeoPosition p{pLongitude, pLatitude};
        const double bearing = GreatCircleCourse(&p, &next, 0) * kRadToDeg;
        // The error is taken the short way round, so 359 against 1 is 2 degrees.
        const double error = NormaliseAngle180(c2 - bearing);
        converged = std::fabs(error) < 1.0;
        if (!converged)
            distance += 500.0 * error;
    }
    // Where the two courses do not meet ahead of the leg before and short of
    // the fix, a last guess would be an invented point: the leg keeps its own.
    if (!converged || !(reached > 0.0) || reached > GreatCircleDistanceMetres(&from, &next)) {
        char message[120] = {};
        SafeFormat(message, sizeof message, "Course %03.0f meets no course %03.0f to %.4f %.4f: the leg keeps its end",
                   interceptCourse_, course, latitude, longitude);
        log_.WriteLine(message);
        return;
    }
    intercept.latitude = pLatitude;
    intercept.longitude = pLongitude;
}

void CSidStarReader::StoreHeader(const char* name, const char* transition, int procedure)
{
    const int searched = headerCount_ < 20 ? headerCount_ : 20;
    for (int i = 0; i < searched; ++i) {
        ProcedureHeader& header = headers_[i];
        if (!MatchStrings(header.name, name))
            continue;
        if (header.transitionCount < ProcedureHeader::MaxTransitions) {
            header.severalTransitions = true;
            ProcedureTransition& entry = header.transitions[header.transitionCount++];
            entry.procedure = procedure;
            SafeStrCopy(entry.text, transition, sizeof entry.text);
        }
        return;
    }
    // The count names filled headers only.
    if (headerCount_ >= MaxHeaders)
        return;
    ProcedureHeader& header = headers_[headerCount_++];
    header = ProcedureHeader{};
    SafeStrCopy(header.name, name, sizeof header.name);
    header.transitionCount = 1;
    header.transitions[0].procedure = procedure;
    SafeStrCopy(header.transitions[0].text, transition, sizeof header.transitions[0].text);
}

bool CSidStarReader::MakeDistanceFix(double* latitude, double* longitude, double referenceLatitude,
                                     double referenceLongitude, char** fields, int count, char* ident,
                                     int identSize)
{
    if (latitude == nullptr || longitude == nullptr || fields == nullptr || count < 15)
        return false;
    const double course = std::atof(fields[9]);
    if (!(course >= 0.01))
        return false;
    const double trueCourse = Normalise360(course + terrain_.GetMagVar(referenceLatitude, referenceLongitude));
    const double distance = Limit(1000.0, std::atof(fields[14]) * kMetresPerNm, 100000.0);
    if (ident != nullptr)
        SafeFormat(ident, identSize, "%sD%d", fields[3], static_cast<int>(std::atof(fields[14])));
    return Move(referenceLatitude, referenceLongitude, trueCourse, distance, latitude, longitude);
}
