#pragma once

#include "engine/io/nrbf/Graph.h"
#include "engine/io/nrbf/ReadLimits.h"
#include "engine/io/nrbf/Result.h"

#include <cstddef>
#include <cstdint>
#include <vector>

// Serializes what a Graph's root reaches as one MS-NRBF stream laid out as the .NET
// BinaryFormatter with default settings would lay it out: one id counter for objects and
// libraries, root first and then referenced objects first-in first-out, ClassWithId for later
// objects of a class, negative ids for values held in place, null runs in arrays. A graph that
// cannot be written (a value that does not suit its declared type, a reference outside the
// graph, nesting deeper than the reader accepts) gives a Failure and no bytes.
namespace engine::nrbf {

class NrbfWriter {
public:
    explicit NrbfWriter(std::size_t maxDepth = ReadLimits{}.maxDepth) : m_maxDepth(maxDepth) {}

    Result<std::vector<std::uint8_t>> Write(const Graph& graph) const;

private:
    std::size_t m_maxDepth;
};

}  // namespace engine::nrbf
