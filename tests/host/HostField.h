// A field of a host record by the name a script gives it, and the FIELD VALUE
// pairs of a command written into the record; every command family reads its
// fields this one way, so a value means the same whatever record it goes to.
#pragma once

#include "HostErrors.h"
#include "HostNumbers.h"

#include "foundation/BlockAccess.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

struct HostField {
    enum class Type { Byte, Short, UShort, Int, Float, Double, Text };

    std::string name;
    std::size_t offset;
    Type type;
    std::size_t size = 0; // texts
    // An integer field whose value may also be a name; a number otherwise.
    long long (*integer)(const std::string&) = nullptr;
};

// The field named `name` in a table of fields (anything with a name);
// a usage error listing the table's names when there is none.
template <typename Fields>
const auto& FindField(const Fields& fields, const std::string& name, const std::string& record)
{
    for (const auto& f : fields) {
        if (name == f.name)
            return f;
    }
    std::string known;
    for (const auto& f : fields)
        known += std::string(" ") + f.name;
    throw UsageError("no field " + name + " in the " + record + "; fields:" + known);
}

inline void WriteField(unsigned char* record, const HostField& f, const std::string& value)
{
    using Type = HostField::Type;
    unsigned char* at = record + f.offset;
    const auto integer = [&] { return f.integer ? f.integer(value) : Integer(value); };
    switch (f.type) {
    case Type::Byte:
        WriteAt(at, 0, static_cast<std::uint8_t>(integer()));
        break;
    case Type::Short:
        WriteAt(at, 0, static_cast<std::int16_t>(integer()));
        break;
    case Type::UShort:
        WriteAt(at, 0, static_cast<std::uint16_t>(integer()));
        break;
    case Type::Int:
        WriteAt(at, 0, static_cast<std::int32_t>(integer()));
        break;
    case Type::Float:
        WriteAt(at, 0, static_cast<float>(Real(value)));
        break;
    case Type::Double:
        WriteAt(at, 0, Real(value));
        break;
    case Type::Text:
        // Cut to the field, zero-padded; a text that fills the field has no terminator.
        std::memset(at, 0, f.size);
        std::memcpy(at, value.data(), std::min(value.size(), f.size));
        break;
    }
}

// args[first] on are FIELD VALUE pairs.
inline void NeedPairs(const std::vector<std::string>& args, std::size_t first)
{
    if (first >= args.size() || (args.size() - first) % 2 != 0)
        throw UsageError(args[0] + " needs FIELD VALUE pairs");
}

// The pairs from args[first] on written into the record one after another.
template <typename Fields>
void WriteFieldPairs(unsigned char* record, const Fields& fields, const std::vector<std::string>& args,
                     std::size_t first, const std::string& name)
{
    NeedPairs(args, first);
    for (std::size_t i = first; i < args.size(); i += 2)
        WriteField(record, FindField(fields, args[i], name), args[i + 1]);
}
