#pragma once

#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/ReadLimits.h"
#include "engine/io/nrbf/Result.h"

#include <cstdint>
#include <span>

// Parses one MS-NRBF stream into a Graph: class records with member types (ClassWithId reusing
// earlier metadata, negative ids included), strings, all array records, null runs, libraries
// anywhere before a record, references forwards and backwards (resolved after MessageEnd).
// Records held in place with a negative id become in-place values; with a positive id they
// become graph objects like any other. Input is untrusted: any defect gives a Failure naming
// what and the byte offset, never a crash; allocations are bounded by ReadLimits and by the
// bytes left. Char and Decimal primitives and the records without member types are refused.
namespace engine::nrbf {

class NrbfReader {
public:
    explicit NrbfReader(ReadLimits limits = {}) : m_limits(limits) {}

    Result<Graph> Read(std::span<const std::uint8_t> bytes) const;

private:
    ReadLimits m_limits;
};

}  // namespace engine::nrbf
