#pragma once

#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/ReadLimits.h"
#include "engine/io/nrbf/Result.h"

#include <cstdint>
#include <span>

namespace engine::nrbf {

/// Parses one untrusted MS-NRBF stream into a Graph, references resolved after MessageEnd; records
/// held in place become in-place values (negative id) or graph objects (positive id). Any defect
/// gives a Failure naming what and the byte offset, never a crash; allocations are bounded by
/// ReadLimits and the bytes left. Char, Decimal and records without member types are refused.
class NrbfReader {
public:
    explicit NrbfReader(ReadLimits limits = {}) : m_limits(limits) {}

    Result<Graph> Read(std::span<const std::uint8_t> bytes) const;

private:
    ReadLimits m_limits;
};

}  // namespace engine::nrbf
