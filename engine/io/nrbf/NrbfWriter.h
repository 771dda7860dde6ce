#pragma once

#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/ReadLimits.h"
#include "engine/io/nrbf/Result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace engine::nrbf {

/// Writes what a Graph's root reaches as one MS-NRBF stream, laid out as the .NET BinaryFormatter
/// (default settings) lays it out: same ids, record order, metadata reuse, null runs and libraries.
/// A graph it cannot write (value not suiting its declared type, reference outside the graph,
/// nesting deeper than the reader accepts) gives a Failure and no bytes.
class NrbfWriter {
public:
    explicit NrbfWriter(std::size_t maxDepth = ReadLimits{}.maxDepth) : m_maxDepth(maxDepth) {}

    Result<std::vector<std::uint8_t>> Write(const Graph& graph) const;

private:
    std::size_t m_maxDepth;
};

}  // namespace engine::nrbf
